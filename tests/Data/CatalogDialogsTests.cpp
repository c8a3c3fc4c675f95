/*
 * Pins the dialog catalog (dialogData, FindDialog) in stored order: each dialog's name, speaker
 * count and item count, the catalog totals, the form of each item, and the roles its lines use. A
 * dialog is a run of Line and Pause items. A line's text holds up to four bubble lines separated
 * by '|', which BubbleLines splits apart. fixedItems, built with Said and Silence, is checked item
 * by item and also per dialog, so each listed dialog must be complete. The cutscene catalog is
 * read once to find the dialogs that no cutscene names.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "Data/Cutscenes.h"
#include "Data/Dialogs.h"

namespace {

using DI = DialogItemType;

// The catalog in stored order: name, speakers, items.
const struct {
    // The table's position must equal the dialog's position in dialogData, since the first test
    // compares them index by index.
    std::string_view name;
    int32_t speakers;
    size_t items;
} catalog[] = {
    {"bastardsparty", 2, 3},  {"captured", 2, 8},       {"equipment", 2, 15},     {"bring", 1, 1},
    {"party", 1, 1},          {"where", 1, 1},          {"ssh", 1, 1},            {"pissed", 1, 1},
    {"touchdown", 1, 1},      {"weather", 2, 12},       {"welcome", 1, 1},        {"suckers", 1, 1},
    {"gonnabefun", 1, 1},     {"plan9", 2, 32},         {"mothership", 2, 6},     {"shiny", 1, 2},
    {"bythebook", 2, 3},      {"final", 1, 1},          {"phaserguns", 2, 3},     {"lovedrivin", 1, 1},
    {"noplan", 2, 7},         {"mutatesheep", 2, 7},    {"sweet", 1, 1},          {"onebit", 1, 2},
    {"jokes", 2, 3},          {"quibbet", 1, 1},        {"noparking", 1, 1},      {"bursts", 1, 1},
    {"comegetsome", 1, 1},    {"youfinished", 1, 2},    {"comingin", 2, 3},       {"shit", 1, 1},
    {"beenhere", 1, 1},       {"paybacktime", 1, 1},    {"getouttahere", 2, 5},   {"hatethattrack", 1, 1},
    {"smooth", 1, 2},         {"nohills", 2, 3},        {"hardware", 1, 1},       {"rosebudbastards", 1, 2},
    {"shepherd", 1, 1},       {"surrounding", 2, 4},    {"goodstuff", 1, 1},      {"smellsomething", 1, 2},
    {"bluelight", 2, 7},      {"minedetector", 2, 19},  {"sucka", 1, 1},          {"behindcorners", 2, 3},
    {"minedetector2", 2, 3},  {"kitty", 1, 1},          {"downtown", 1, 1},       {"crowded", 2, 3},
    {"hqmoney1", 2, 15},      {"moneyinoil", 1, 1},     {"coolname", 2, 6},       {"blowaway", 2, 4},
    {"shotguns", 1, 1},       {"coveryourears", 1, 1},  {"yummy", 1, 1},          {"reflexes", 1, 1},
    {"somuchfun", 1, 2},      {"great", 1, 1},          {"onlyinvideogame", 1, 1}, {"pacman", 1, 1},
    {"couldbeworse", 2, 7},   {"sawitfirst", 1, 2},     {"drivingnexttime", 2, 3}, {"ifitbleeds", 1, 1},
    {"wtf", 1, 1},            {"ironic", 1, 2},         {"nag1", 2, 4},
};

// Splits at every '|' and keeps empty pieces: "a||b" gives "a", "", "b", a text with no bar gives
// itself, and an empty text gives one empty piece. The pieces are views into text, so text must
// outlive them.
std::vector<std::string_view> BubbleLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Each search starts just past the previous bar. "Sir, can we get|some more equipment?" finds
    // one bar and pushes "Sir, can we get".
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    // The tail after the last bar is always pushed, so n bars give n + 1 pieces.
    lines.push_back(text.substr(start));
    return lines;
}

TEST(CatalogDialogs, EveryDialogHasItsSpeakersAndItemsInStoredOrder)
{
    // The sizes must match before dialogData is indexed by the table's positions.
    ASSERT_EQ(dialogData.size(), std::size(catalog));
    for (size_t i = 0; i < std::size(catalog); ++i) {
        SCOPED_TRACE(catalog[i].name);
        const Dialog& dialog = dialogData[i];
        EXPECT_EQ(dialog.name, catalog[i].name);
        EXPECT_EQ(dialog.speakers, catalog[i].speakers);
        EXPECT_EQ(dialog.items.size(), catalog[i].items);
        // Comparing addresses requires FindDialog to return the stored element itself.
        EXPECT_EQ(FindDialog(catalog[i].name), &dialog);
    }
}

TEST(CatalogDialogs, TotalsOfLinesPausesAndText)
{
    int lines = 0;
    int pauses = 0;
    size_t characters = 0;
    for (const Dialog& dialog : dialogData) {
        for (const Dialog::Item& item : dialog.items) {
            lines += item.type == DI::Line ? 1 : 0;
            pauses += item.type == DI::Pause ? 1 : 0;
            // Pauses carry empty text, so only lines add characters; the count is in bytes, and
            // the '|' separators are included.
            characters += item.text.size();
        }
    }
    // 175 lines plus 67 pauses make 242, the sum of the item counts in the catalog table. With the
    // form test that allows only these two kinds, the totals and the table agree.
    EXPECT_EQ(lines, 175);
    EXPECT_EQ(pauses, 67);
    EXPECT_EQ(characters, 4711u);
}

// Lines say something for a while and fit a bubble; pauses are silent.
TEST(CatalogDialogs, ItemsAreWellFormed)
{
    for (const Dialog& dialog : dialogData) {
        for (size_t i = 0; i < dialog.items.size(); ++i) {
            const Dialog::Item& item = dialog.items[i];
            SCOPED_TRACE(testing::Message() << dialog.name << " item " << i);
            // Pauses need a positive duration too, not just lines.
            EXPECT_GT(item.duration, 0.0f);
            if (item.type == DI::Pause) {
                EXPECT_EQ(item.role, 0);
                EXPECT_TRUE(item.text.empty());
                continue;
            }
            // Any item that is neither a pause nor a line stops this test at once.
            ASSERT_EQ(item.type, DI::Line);
            const std::vector<std::string_view> lines = BubbleLines(item.text);
            // A stray leading, trailing or doubled '|' makes an empty piece and fails. The 30
            // limit counts bytes, not glyphs.
            EXPECT_LE(lines.size(), 4u);
            for (std::string_view line : lines) {
                EXPECT_FALSE(line.empty()) << '"' << item.text << '"';
                EXPECT_LE(line.size(), 30u) << '"' << line << '"';
            }
        }
    }
}

// Roles 0 and 1 are the picked speakers; three dialogs use other numbers,
// which their cutscenes cast by id.
TEST(CatalogDialogs, RolesMatchTheSpeakers)
{
    // For these three dialogs, the listed role set replaces the default set worked out from the
    // speaker count.
    const struct {
        std::string_view name;
        std::set<int32_t> roles;
    } special[] = {{"youfinished", {3}}, {"comingin", {1, 2}}, {"reflexes", {1}}};

    for (const Dialog& dialog : dialogData) {
        SCOPED_TRACE(dialog.name);
        std::set<int32_t> roles;
        for (const Dialog::Item& item : dialog.items) {
            if (item.type == DI::Line) roles.insert(item.role);
        }
        // Roles come only from lines, and the sets must be equal, so a two-speaker dialog must
        // give lines to both role 0 and role 1.
        std::set<int32_t> expected = dialog.speakers == 1 ? std::set<int32_t>{0} : std::set<int32_t>{0, 1};
        for (const auto& s : special) {
            if (s.name == dialog.name) expected = s.roles;
        }
        EXPECT_EQ(roles, expected);
    }
}

TEST(CatalogDialogs, EquipmentOpensWithARequestAndAPause)
{
    const Dialog* dialog = FindDialog("equipment");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->items.size(), 15u);
    const Dialog::Item& first = dialog->items[0];
    EXPECT_EQ(first.type, DI::Line);
    EXPECT_EQ(first.role, 1);
    EXPECT_EQ(first.duration, 3.0f);
    EXPECT_EQ(first.text, "Sir, can we get|some more equipment?");
    const std::vector<std::string_view> bubble = {"Sir, can we get", "some more equipment?"};
    // Compares the split views with the expected pieces element by element, order included.
    EXPECT_EQ(BubbleLines(first.text), bubble);
    EXPECT_EQ(dialog->items[1].type, DI::Pause);
    EXPECT_EQ(dialog->items[1].duration, 1.0f);
    EXPECT_EQ(dialog->items[14].text, "We don't even have|enough grenades for|you. Economise a bit.");
}

// The lines fixed by the level scripts and the briefings, item by item.
// Every dialog listed here is listed whole, so its shape is pinned too.
// An open duration or text is ours to choose; it only has to fit the
// cutscene, which the cutscene catalog's tests check.
constexpr float Open = -1.0f;

// A duration of Open or a text of nullopt leaves that field unchecked. Open (-1) can never be a
// real duration, since the form test requires every duration to be above 0.
struct FixedItem {
    std::string_view dialog;
    size_t index;
    DI type;
    int32_t role;
    float duration;
    std::optional<std::string_view> text;
};

// Builds a line row; its text may be nullopt when only the role and position are fixed.
FixedItem Said(std::string_view dialog, size_t index, int32_t role, float duration,
               std::optional<std::string_view> text)
{
    return {dialog, index, DI::Line, role, duration, text};
}

// Builds a pause row with role 0 and empty text, the form the form test requires of pauses, so a
// pause's text is always compared.
FixedItem Silence(std::string_view dialog, size_t index, float duration)
{
    return {dialog, index, DI::Pause, 0, duration, ""};
}

// Rows are grouped by dialog, and each index counts within its own dialog, starting at 0.
const std::vector<FixedItem> fixedItems = {
    Said("bastardsparty", 0, 0, 3.0f, "Those freaks came here|to have a party."),
    Silence("bastardsparty", 1, 2.0f),
    Said("bastardsparty", 2, 1, 3.0f, "But this is our planet."),
    Said("captured", 0, 0, 4.0f, "One of your comrades has|been captured by aliens."),
    Silence("captured", 1, 2.0f),
    Said("captured", 2, 1, 3.0f, "What are we going|to do about it?"),
    Silence("captured", 3, 2.0f),
    Said("captured", 4, 0, 4.0f, "They have some sort|of force field to|hold him prisoner."),
    Said("captured", 5, 0, 4.0f, "Destroy the field|and get him home."),
    Said("captured", 6, 0, 4.0f, "We never leave anybody behind."),
    Said("captured", 7, 0, 2.0f, "Only bodies."),
    Said("equipment", 0, 1, 3.0f, "Sir, can we get|some more equipment?"),
    Silence("equipment", 1, 1.0f),
    Said("equipment", 2, 0, 2.0f, "Like what?"),
    Silence("equipment", 3, 1.0f),
    Said("equipment", 4, 1, 3.0f, "Like tanks, helicopters,|bazookas, that kind|of stuff."),
    Silence("equipment", 5, 3.0f),
    Said("equipment", 6, 0, 2.0f, "No."),
    Silence("equipment", 7, 2.0f),
    Said("equipment", 8, 0, 4.0f, "We still have|all the regular wars|going on, you know."),
    Said("equipment", 9, 0, 4.0f, "This alien invasion|thing didn't come|at a very good time."),
    Said("equipment", 10, 0, 4.0f, "However, you have permission|to use any vehicles|you happen to find."),
    Silence("equipment", 11, 2.0f),
    Said("equipment", 12, 1, 3.0f, "How about some|grenades, sir?"),
    Silence("equipment", 13, 2.0f),
    Said("equipment", 14, 0, 4.0f, "We don't even have|enough grenades for|you. Economise a bit."),
    Said("bring", 0, 0, 2.0f, "Bring 'em on!"),
    Said("where", 0, 0, 3.0f, "Look man! I only need|to know one thing:|where they are."),
    Said("ssh", 0, 0, 3.0f, "Ssssh!"),
    Said("welcome", 0, 0, 3.0f, "Welcome to Earth!"),
    Said("suckers", 0, 0, 3.0f, "The party is over,|suckers!"),
    Said("mothership", 0, 0, 4.0f, "We kicked their butts|pretty hard so far."),
    Said("mothership", 1, 0, 4.0f, "Our scientists just|found the location|of the mothership."),
    Silence("mothership", 2, 2.0f),
    Said("mothership", 3, 1, 3.0f, "What are we going|to do about it?"),
    Silence("mothership", 4, 2.0f),
    Said("mothership", 5, 0, 4.0f, "You must destroy|it, you idiot!"),
    Silence("shiny", 0, 0.5f),
    Said("shiny", 1, 0, 2.5f, "Shiny!"),
    Said("bythebook", 0, 0, 4.0f, "We're going to do this|by the book."),
    Silence("bythebook", 1, 1.0f),
    Said("bythebook", 2, 1, 2.0f, "There it is!"),
    Said("final", 0, 0, 4.0f, "Let this be|our final battle."),
    Said("noplan", 0, 0, 4.0f, "Let's hope they don't|commence Plan 9 now."),
    Silence("noplan", 1, 1.0f),
    Said("noplan", 2, 1, 3.0f, "Plan 9?"),
    Silence("noplan", 3, 1.0f),
    Said("noplan", 4, 0, 4.0f, "Plan 9 deals with the|resurrection of the dead."),
    Silence("noplan", 5, 2.0f),
    Said("noplan", 6, 1, 4.0f, "These guys don't look|like they have a plan."),
    Said("sweet", 0, 0, 2.0f, "Sweet!"),
    Said("quibbet", 0, 0, 3.0f, "I hope they|bring back Quibbet."),
    Said("noparking", 0, 0, 3.0f, "No parking here|at any time."),
    Said("bursts", 0, 0, 3.0f, "Remember: short,|controlled bursts."),
    Said("comegetsome", 0, 0, 3.0f, "Come get some."),
    Silence("youfinished", 0, 1.0f),
    Said("youfinished", 1, 3, 3.0f, "You finished?|Let's go!"),
    Said("comingin", 0, 1, 3.0f, "We're coming in."),
    Silence("comingin", 1, 1.0f),
    Said("comingin", 2, 2, 3.0f, "I feel safer already."),
    Said("shit", 0, 0, 2.0f, "Shit."),
    Said("beenhere", 0, 0, 3.0f, "Have we been here before?"),
    Said("getouttahere", 0, 0, 2.0f, "Say it."),
    Silence("getouttahere", 1, 1.0f),
    Said("getouttahere", 2, 0, 2.0f, "Say it!!"),
    Silence("getouttahere", 3, 2.0f),
    Said("getouttahere", 4, 1, 3.0f, "\"We gotta get|outta here.\""),
    Said("hatethattrack", 0, 0, 3.0f, "I hate that track."),
    Said("smooth", 0, 0, 2.0f, "Smooth"),
    Said("smooth", 1, 0, 3.0f, "That's how|we do it."),
    Said("nohills", 0, 0, 3.0f, "Not a single hill|around here.|What a pity..."),
    Silence("nohills", 1, 2.0f),
    Said("nohills", 2, 1, 3.0f, "Maybe Morlicet 2|will have hills."),
    Said("rosebudbastards", 0, 0, 3.0f, "Rosebud!"),
    Said("rosebudbastards", 1, 0, 3.0f, "Noooooooo!!!"),
    Said("surrounding", 0, 0, 2.0f, "What do we do?"),
    Silence("surrounding", 1, 1.0f),
    Said("surrounding", 2, 1, 2.0f, "Well..."),
    Said("surrounding", 3, 1, 4.0f, "Surrounding them is|out of the question..."),
    Said("goodstuff", 0, 0, Open, "Yeah, that's|the good stuff!"),
    Said("smellsomething", 0, 0, 2.0f, "Listen!"),
    Said("smellsomething", 1, 0, 3.0f, "You smell something?"),
    Said("sucka", 0, 0, 4.0f, "Take us to your|leader, sucka!"),
    Said("behindcorners", 0, 0, 4.0f, "They cannot see|behind corners."),
    Silence("behindcorners", 1, 1.5f),
    Said("behindcorners", 2, 1, 2.0f, "Idiots."),
    Said("kitty", 0, 0, 3.0f, "Here, kitty,|kitty, kitty!"),
    Said("downtown", 0, 0, 5.0f, "Let's show those|outer space freaks|how we do things|downtown!"),
    Said("crowded", 0, 0, 3.0f, "It's a bit|crowded here"),
    Silence("crowded", 1, 1.0f),
    Said("crowded", 2, 1, 2.0f, "I'm hungry"),
    Said("moneyinoil", 0, 0, 4.0f, "I knew there was some|serious money in oil."),
    Said("blowaway", 0, 0, 2.0f, "Let's go blow|those freaks!"),
    Silence("blowaway", 1, 2.0f),
    Said("blowaway", 2, 1, 2.0f, "Away!"),
    Said("blowaway", 3, 1, 3.0f, "Let's go blow|those freaks away!"),
    Said("shotguns", 0, 0, 5.0f, "We should have|shotguns for this|kind of deal."),
    Said("coveryourears", 0, 0, 3.0f, "Cover your ears!"),
    Said("yummy", 0, 0, Open, "Yummy!"),
    Said("reflexes", 0, 1, 3.0f, "It's all|in the reflexes."),
    Said("somuchfun", 0, 0, Open, std::nullopt),
    Said("somuchfun", 1, 0, Open, std::nullopt),
    Said("great", 0, 0, 2.0f, "Great."),
    Said("onlyinvideogame", 0, 0, 4.0f, "This can only happen|in a video game."),
    Said("pacman", 0, 0, Open, "Where's pacman|when you need him?"),
    Said("couldbeworse", 0, 0, 2.0f, "What a filthy job!"),
    Silence("couldbeworse", 1, 1.0f),
    Said("couldbeworse", 2, 1, 2.0f, "Could be worse."),
    Silence("couldbeworse", 3, 1.0f),
    Said("couldbeworse", 4, 0, 2.0f, "How?"),
    Silence("couldbeworse", 5, 2.0f),
    Said("couldbeworse", 6, 1, 2.0f, "Could be raining..."),
    Said("sawitfirst", 0, 0, 2.0f, "Woooo!"),
    Said("sawitfirst", 1, 0, 2.0f, "I saw it first!"),
    Said("drivingnexttime", 0, 1, 2.0f, "I'm driving."),
    Silence("drivingnexttime", 1, 1.0f),
    Said("drivingnexttime", 2, 0, 2.0f, "Maybe next time."),
    Said("ifitbleeds", 0, 0, Open, "If it bleeds,|we can kill it."),
    Said("wtf", 0, 0, 3.0f, "What the..?!"),
    Silence("ironic", 0, 2.0f),
    Said("ironic", 1, 0, Open, "How ironic... those|giant brains have|the most primitive AI."),
};

TEST(CatalogDialogs, FixedLinesAreHeldExactly)
{
    // Counts the rows per dialog for the completeness check after the loop.
    std::map<std::string_view, size_t> rowsPerDialog;
    for (const FixedItem& row : fixedItems) {
        SCOPED_TRACE(testing::Message() << row.dialog << " item " << row.index);
        ++rowsPerDialog[row.dialog];
        const Dialog* dialog = FindDialog(row.dialog);
        ASSERT_NE(dialog, nullptr);
        // The index must be in range before the item is read, so an extra row fails here instead
        // of reading past the end.
        ASSERT_LT(row.index, dialog->items.size());
        const Dialog::Item& item = dialog->items[row.index];
        EXPECT_EQ(item.type, row.type);
        EXPECT_EQ(item.role, row.role);
        // Exact float comparison works because every fixed duration is a whole or half second,
        // which is exactly representable.
        if (row.duration != Open) {
            EXPECT_EQ(item.duration, row.duration);
        }
        if (row.text) {
            EXPECT_EQ(item.text, *row.text);
        }
    }
    // Each listed dialog is listed whole: no item more or less than the rows.
    for (const auto& [name, rows] : rowsPerDialog) {
        // Together with the per-row index check, a listed dialog with more items than rows fails
        // here.
        const Dialog* dialog = FindDialog(name);
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->items.size(), rows) << name;
    }
}

// Ten dialogs are carried without any cutscene naming them.
TEST(CatalogDialogs, UnusedDialogsAreExactlyTheTenCarriedOnes)
{
    // Collects every dialog name a cutscene item uses, including names that FindDialog cannot
    // find; those never match a stored dialog and so do not affect the result.
    std::set<std::string_view> named;
    for (const Cutscene& cutscene : cutsceneData) {
        for (const Cutscene::Item& item : cutscene.items) {
            if (item.type == CutsceneItemType::Dialog) named.insert(item.dialog);
        }
    }
    std::set<std::string_view> unused;
    for (const Dialog& dialog : dialogData) {
        if (!named.contains(dialog.name)) unused.insert(dialog.name);
    }
    // These 10 stored dialogs must be exactly the ones no cutscene names.
    EXPECT_EQ(unused, (std::set<std::string_view>{"pissed", "touchdown", "phaserguns", "lovedrivin", "onebit",
                                                  "jokes", "shepherd", "minedetector2", "coolname", "nag1"}));
}

TEST(CatalogDialogs, LookupFindsNothingForOtherNames)
{
    // "rosebud" and "nag" are cutscene names with no dialog of that name. "nag12" and "plan" show
    // that a near match to "nag1" or "plan9" does not count.
    for (std::string_view name : {"rosebud", "nag", "", "Equipment", "equipment ", "plan", "nag12"}) {
        EXPECT_EQ(FindDialog(name), nullptr) << '"' << name << '"';
    }
}

}  // namespace
