#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "Data/Cutscenes.h"
#include "Data/Dialogs.h"

namespace {

using DI = DialogItemType;

// The catalog in stored order: name, speakers, items.
const struct {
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

std::vector<std::string_view> BubbleLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(CatalogDialogs, EveryDialogHasItsSpeakersAndItemsInStoredOrder)
{
    ASSERT_EQ(dialogData.size(), std::size(catalog));
    for (size_t i = 0; i < std::size(catalog); ++i) {
        SCOPED_TRACE(catalog[i].name);
        const Dialog& dialog = dialogData[i];
        EXPECT_EQ(dialog.name, catalog[i].name);
        EXPECT_EQ(dialog.speakers, catalog[i].speakers);
        EXPECT_EQ(dialog.items.size(), catalog[i].items);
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
            characters += item.text.size();
        }
    }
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
            EXPECT_GT(item.duration, 0.0f);
            if (item.type == DI::Pause) {
                EXPECT_EQ(item.role, 0);
                EXPECT_TRUE(item.text.empty());
                continue;
            }
            ASSERT_EQ(item.type, DI::Line);
            const std::vector<std::string_view> lines = BubbleLines(item.text);
            EXPECT_LE(lines.size(), 3u);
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
    EXPECT_EQ(BubbleLines(first.text), bubble);
    EXPECT_EQ(dialog->items[1].type, DI::Pause);
    EXPECT_EQ(dialog->items[1].duration, 1.0f);
    EXPECT_EQ(dialog->items[14].text, "We don't even have|enough grenades for|you. Economise a bit.");
}

TEST(CatalogDialogs, CouldBeWorseAlternatesItsTwoSpeakers)
{
    const Dialog* dialog = FindDialog("couldbeworse");
    ASSERT_NE(dialog, nullptr);
    const Dialog::Item expected[] = {
        {DI::Line, 2.0f, 0, "What a filthy job!"},
        {DI::Pause, 1.0f, 0, ""},
        {DI::Line, 2.0f, 1, "Could be worse."},
        {DI::Pause, 1.0f, 0, ""},
        {DI::Line, 2.0f, 0, "How?"},
        {DI::Pause, 2.0f, 0, ""},
        {DI::Line, 2.0f, 1, "Could be raining..."},
    };
    ASSERT_EQ(dialog->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(dialog->items[i].type, expected[i].type) << i;
        EXPECT_EQ(dialog->items[i].duration, expected[i].duration) << i;
        EXPECT_EQ(dialog->items[i].role, expected[i].role) << i;
        EXPECT_EQ(dialog->items[i].text, expected[i].text) << i;
    }
}

// Ten dialogs are carried without any cutscene naming them.
TEST(CatalogDialogs, UnusedDialogsAreExactlyTheTenCarriedOnes)
{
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
    EXPECT_EQ(unused, (std::set<std::string_view>{"pissed", "touchdown", "phaserguns", "lovedrivin", "onebit",
                                                  "jokes", "shepherd", "minedetector2", "coolname", "nag1"}));
}

TEST(CatalogDialogs, LookupFindsNothingForOtherNames)
{
    for (std::string_view name : {"rosebud", "nag", "", "Equipment", "equipment ", "plan", "nag12"}) {
        EXPECT_EQ(FindDialog(name), nullptr) << '"' << name << '"';
    }
}

}  // namespace
