/*
 * Pins the cutscene catalog (cutsceneData, FindCutscene): its size, the count of each item kind,
 * the flags each kind of cutscene carries, the timing of items, and a few cutscenes item by item.
 * It cross-checks cutscenes against the dialog catalog (FindDialog), the replay catalog
 * (FindReplay) and the cutscene names that built-in level objects carry. headquartersScenes is
 * shared by two tests: it sets which cutscenes must be modal and end the level, and which must
 * follow the fixed four-item camera, replay, replay, dialog shape. DialogSeconds adds up a
 * dialog's items so a dialog item can be checked to end inside its cutscene.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Data/Cutscenes.h"
#include "Data/Dialogs.h"
#include "Data/LevelData.h"
#include "Data/Replays.h"

namespace {

using Type = CutsceneItemType;

// These are the same eight cutscene names the main campaign plays as its scene steps.
const std::set<std::string_view> headquartersScenes = {
    "hq-equipment", "hq-minedetector", "hq-mothership", "hq-mutatesheep",
    "hq-money1",    "hq-captured",     "hq-weather",    "hq-plan9",
};

// Adds every item's duration, pauses included, so a 3 s line, a 1 s pause and a 2 s line total 6
// s. A dialog with no items totals 0.
float DialogSeconds(const Dialog& dialog)
{
    float total = 0.0f;
    for (const Dialog::Item& item : dialog.items) total += item.duration;
    return total;
}

TEST(CatalogCutscenes, CatalogHoldsEveryCutsceneAndItemKind)
{
    EXPECT_EQ(cutsceneData.size(), 85u);
    // std::map's operator[] starts a missing kind at 0, so a kind that never occurs reads as 0
    // below rather than failing the lookup.
    std::map<Type, int> kinds;
    std::set<std::string_view> names;
    for (const Cutscene& cutscene : cutsceneData) {
        // Names must be unique, or a lookup by name could not tell two cutscenes apart.
        EXPECT_TRUE(names.insert(cutscene.name).second) << "duplicate " << cutscene.name;
        for (const Cutscene::Item& item : cutscene.items) ++kinds[item.type];
    }
    EXPECT_EQ(kinds[Type::Dialog], 64);
    EXPECT_EQ(kinds[Type::Caption], 37);
    EXPECT_EQ(kinds[Type::Camera], 9);
    EXPECT_EQ(kinds[Type::Replay], 16);
    EXPECT_EQ(kinds[Type::Type4], 8);
    EXPECT_EQ(kinds[Type::Type5], 1);
    EXPECT_EQ(kinds[Type::Type7], 2);
    EXPECT_EQ(kinds[Type::Type8], 2);
}

TEST(CatalogCutscenes, FlagsByKindOfCutscene)
{
    for (const Cutscene& c : cutsceneData) {
        SCOPED_TRACE(c.name);
        // These defaults describe an ordinary cutscene; each branch below overrides only the flags
        // that differ.
        bool endsLevel = false, completes = false, modal = false, skippable = true;
        if (headquartersScenes.contains(c.name)) {
            endsLevel = modal = true;
        } else if (c.name == "finale") {
            endsLevel = completes = modal = true;
            skippable = false;
        } else if (c.name == "in-getouttahere") {
            modal = true;
        } else if (c.name == "nag") {
            skippable = false;
        }
        EXPECT_EQ(c.endsLevel, endsLevel);
        EXPECT_EQ(c.completesMission, completes);
        EXPECT_EQ(c.modal, modal);
        EXPECT_EQ(c.skippable, skippable);
    }
}

TEST(CatalogCutscenes, ItemsRunInTimeOrderWithinTheCutscene)
{
    for (const Cutscene& c : cutsceneData) {
        SCOPED_TRACE(c.name);
        // Every cutscene must have a positive length and at least one item.
        EXPECT_GT(c.length, 0.0f);
        EXPECT_FALSE(c.items.empty());
        // previous starts at 0, so the first item may not have a negative time. Equal times pass,
        // because EXPECT_GE lets items share a moment.
        float previous = 0.0f;
        for (const Cutscene::Item& item : c.items) {
            EXPECT_GE(item.time, previous);
            EXPECT_LE(item.time, c.length);
            previous = item.time;
            if (item.type == Type::Caption) {
                EXPECT_FALSE(item.caption.empty());
                EXPECT_GT(item.captionDuration, 0.0f);
                // A caption must finish by the end: in tutorial1 the last caption runs 19 + 6 = 25
                // s, within the 25.5 s length.
                EXPECT_LE(item.time + item.captionDuration, c.length);
            }
            if (item.type == Type::Camera) {
                EXPECT_TRUE(item.cameraOverride);
            }
            if (item.type == Type::Type4) {
                // Only these listed values are accepted for the two fields of this item kind.
                EXPECT_TRUE(item.type4First == 0 || item.type4First == 1);
                EXPECT_TRUE(std::set<int32_t>({2, 4, 8, 16, 20, 24, 28, 36}).contains(item.type4Second));
            }
            if (item.type == Type::Type5) {
                EXPECT_EQ(item.type5Value, 1.0f);
            }
        }
    }
}

TEST(CatalogCutscenes, TutorialShowsFiveTimedCaptions)
{
    const Cutscene* c = FindCutscene("tutorial1");
    ASSERT_NE(c, nullptr);
    // Exact float comparison holds because 25.5, 3.5, 4.5 and the other times here are exactly
    // representable in binary.
    EXPECT_EQ(c->length, 25.5f);
    const struct {
        float time;
        std::string_view caption;
        float duration;
    } expected[] = {
        {1.0f, "Hello there.", 3.5f},
        {4.5f, "A quick tutorial.", 3.5f},
        {8.0f, "Walk with the arrow keys, or WASD.", 6.0f},
        {14.0f, "Aim with the mouse.", 5.0f},
        {19.0f, "Left click to shoot.", 6.0f},
    };
    // The ASSERT on the item count comes before indexing c->items[i] in the loop.
    ASSERT_EQ(c->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(c->items[i].type, Type::Caption) << i;
        EXPECT_EQ(c->items[i].time, expected[i].time) << i;
        EXPECT_EQ(c->items[i].caption, expected[i].caption) << i;
        EXPECT_EQ(c->items[i].captionDuration, expected[i].duration) << i;
    }
}

TEST(CatalogCutscenes, FinaleHoldsTheCameraThenSpeaksLate)
{
    const Cutscene* c = FindCutscene("finale");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->length, 35.0f);
    ASSERT_EQ(c->items.size(), 4u);
    EXPECT_EQ(c->items[0].type, Type::Type8);
    EXPECT_EQ(c->items[1].type, Type::Camera);
    EXPECT_EQ(c->items[1].time, 2.0f);
    EXPECT_EQ(c->items[1].cameraTarget, Vector2(3000.0f, 0.0f));
    EXPECT_EQ(c->items[2].type, Type::Type7);
    const Cutscene::Item& dialog = c->items[3];
    EXPECT_EQ(dialog.type, Type::Dialog);
    EXPECT_EQ(dialog.time, 30.0f);
    EXPECT_EQ(dialog.dialog, "suckers");
    // With the actor map on, the cutscene casts dialog role 0 on cutscene id 100.
    EXPECT_TRUE(dialog.useActorMap);
    ASSERT_EQ(dialog.actorMap.size(), 1u);
    EXPECT_EQ(dialog.actorMap[0].role, 0);
    EXPECT_EQ(dialog.actorMap[0].cutsceneId, 100);
}

// Camera to one desk, both officers turn towards each other, and the
// conversation starts a second later with its roles on them.
TEST(CatalogCutscenes, HeadquartersScenesFollowOnePattern)
{
    for (std::string_view name : headquartersScenes) {
        SCOPED_TRACE(name);
        const Cutscene* c = FindCutscene(name);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->items.size(), 4u);
        const Cutscene::Item& camera = c->items[0];
        EXPECT_EQ(camera.type, Type::Camera);
        EXPECT_EQ(camera.time, 0.0f);
        // The camera target picks the desk, and the desk picks the ids: (0, 0) gives blue 3 and
        // green 4, while (830, 0) gives blue 5 and green 6. Any other target fails.
        const bool leftDesk = camera.cameraTarget == Vector2(0.0f, 0.0f);
        EXPECT_TRUE(leftDesk || camera.cameraTarget == Vector2(830.0f, 0.0f));
        const int32_t blue = leftDesk ? 3 : 5;
        const int32_t green = blue + 1;

        EXPECT_EQ(c->items[1].type, Type::Replay);
        EXPECT_EQ(c->items[1].replay, "hq-blueaimright.xml");
        EXPECT_EQ(c->items[1].replayActor, blue);
        EXPECT_EQ(c->items[2].type, Type::Replay);
        EXPECT_EQ(c->items[2].replay, "hq-greenaimleft.xml");
        EXPECT_EQ(c->items[2].replayActor, green);

        // The conversation starts at 1 s and casts role 0 on the blue officer and role 1 on the
        // green one.
        const Cutscene::Item& talk = c->items[3];
        EXPECT_EQ(talk.type, Type::Dialog);
        EXPECT_EQ(talk.time, 1.0f);
        EXPECT_TRUE(talk.useActorMap);
        ASSERT_EQ(talk.actorMap.size(), 2u);
        EXPECT_EQ(talk.actorMap[0].role, 0);
        EXPECT_EQ(talk.actorMap[0].cutsceneId, blue);
        EXPECT_EQ(talk.actorMap[1].role, 1);
        EXPECT_EQ(talk.actorMap[1].cutsceneId, green);
    }
}

// Every dialog a cutscene names exists (but in the two unused cutscenes
// that name missing ones), fits in the cutscene, and has each of its roles
// cast: by the cutscene's map, or among the speakers picked nearby.
TEST(CatalogCutscenes, DialogItemsNameCastableDialogsThatFit)
{
    for (const Cutscene& c : cutsceneData) {
        for (const Cutscene::Item& item : c.items) {
            if (item.type != Type::Dialog) continue;
            SCOPED_TRACE(testing::Message() << c.name << " -> " << item.dialog);
            const Dialog* dialog = FindDialog(item.dialog);
            // These two cutscenes must name dialogs that FindDialog cannot find; every other
            // cutscene must find its dialog.
            if (c.name == "rosebud" || c.name == "nag") {
                EXPECT_EQ(dialog, nullptr);
                continue;
            }
            ASSERT_NE(dialog, nullptr);
            // The whole dialog has to end inside the cutscene: finale speaks "suckers" at 30 s,
            // and that dialog lasts 3 s, so 33 is within 35.
            EXPECT_LE(item.time + DialogSeconds(*dialog), c.length);
            for (const Dialog::Item& line : dialog->items) {
                if (line.type != DialogItemType::Line) continue;
                // With a map, each line's role must appear among the map's entries. Without one,
                // the role must be below the dialog's speaker count, so a two-speaker dialog
                // accepts roles 0 and 1.
                if (item.useActorMap) {
                    bool cast = false;
                    for (const auto& entry : item.actorMap) cast = cast || entry.role == line.role;
                    EXPECT_TRUE(cast) << "role " << line.role;
                } else {
                    EXPECT_LT(line.role, dialog->speakers) << "role " << line.role;
                }
            }
        }
    }
}

TEST(CatalogCutscenes, ReplayItemsNameExistingReplays)
{
    int replayItems = 0;
    for (const Cutscene& c : cutsceneData) {
        for (const Cutscene::Item& item : c.items) {
            if (item.type != Type::Replay) continue;
            ++replayItems;
            EXPECT_NE(FindReplay(item.replay), nullptr) << c.name << " -> " << item.replay;
            // Every replay must drive an actor whose id is positive.
            EXPECT_GT(item.replayActor, 0) << c.name;
        }
    }
    // Agrees with the 16 replay items counted by kind in the first test.
    EXPECT_EQ(replayItems, 16);
}

// Every cutscene a level names exists; seven are named by no level.
TEST(CatalogCutscenes, EveryCutsceneALevelNamesExists)
{
    std::map<std::string_view, int> named;
    for (int index = 0; index < getLevelDataCount(); ++index) {
        const LevelData& level = getLevelData(index);
        for (const LevelData::Object& object : level.objects) {
            // An empty name means the object names no cutscene, so it is skipped and not counted.
            const std::string_view name = object.s(PropertyName::CutsceneName);
            if (name.empty()) continue;
            EXPECT_NE(FindCutscene(name), nullptr) << level.fileName << " names " << name;
            ++named[name];
        }
    }
    // "in-bring" is the one cutscene checked to be named by two level objects.
    EXPECT_EQ(named["in-bring"], 2);
    for (std::string_view unused :
         {"rosebud", "in-party", "welcometest", "hardware", "in-paybacktime", "bluelight", "nag"}) {
        // count() is used rather than operator[], so the check does not add the name to the map.
        EXPECT_EQ(named.count(unused), 0u) << unused;
        EXPECT_NE(FindCutscene(unused), nullptr) << unused;
    }
}

TEST(CatalogCutscenes, LookupIsExactAndFindsNothingForOtherNames)
{
    // Fixes the catalog's order: "hq-equipment" is stored first and "nag" last.
    EXPECT_EQ(FindCutscene("hq-equipment"), &cutsceneData.front());
    EXPECT_EQ(FindCutscene("nag"), &cutsceneData.back());
    for (std::string_view name : {"", "Tutorial1", "tutorial1 ", "tutorial", "hq-plan", "nag1"}) {
        EXPECT_EQ(FindCutscene(name), nullptr) << '"' << name << '"';
    }
}

}  // namespace

// Each remark scene has one dialog item with the actor map off. It still stores one entry per
// speaker, with role equal to its index and cutscene id 0, so casting falls to the
// role-below-speakers rule checked above.
TEST(CatalogCutscenes, RemarkScenesStoreTheDefaultCastButPickSpeakers)
{
    struct Case { const char* cutscene; const char* dialog; int speakers; };
    const Case cases[] = {
        {"in-bursts", "bursts", 1},         {"in-smellsomething", "smellsomething", 1},
        {"wtf", "wtf", 1},                  {"beenhere", "beenhere", 1},
        {"onlyinvideogame", "onlyinvideogame", 1}, {"moneyinoil", "moneyinoil", 1},
        {"crowded", "crowded", 2},          {"great", "great", 1},
        {"hatethattrack", "hatethattrack", 1}, {"behindcorners", "behindcorners", 2},
        {"coveryourears", "coveryourears", 1}, {"sawitfirst", "sawitfirst", 1},
        {"shit", "shit", 1},
    };
    for (const Case& c : cases) {
        const Cutscene* scene = FindCutscene(c.cutscene);
        ASSERT_NE(scene, nullptr) << c.cutscene;
        ASSERT_EQ(scene->items.size(), 1u) << c.cutscene;
        const Cutscene::Item& item = scene->items[0];
        EXPECT_EQ(item.dialog, c.dialog) << c.cutscene;
        EXPECT_FALSE(item.useActorMap) << c.cutscene;
        // The stored entry count matches the dialog's speaker count in the dialog catalog, e.g. 2
        // for "crowded" and "behindcorners".
        ASSERT_EQ(item.actorMap.size(), size_t(c.speakers)) << c.cutscene;
        for (int role = 0; role < c.speakers; ++role) {
            EXPECT_EQ(item.actorMap[size_t(role)].role, role) << c.cutscene;
            EXPECT_EQ(item.actorMap[size_t(role)].cutsceneId, 0) << c.cutscene;
        }
    }
}
