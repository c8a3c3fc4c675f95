/*
 * Checks the built-in layout and replay catalogs against known contents, reaching entries through
 * layoutData and FindLayout for layouts and replayData and FindReplay for replays. Small helpers
 * find a layout's element or property by exact name and parse a property's text as a float, so
 * each test can pull out single values. The layout tests pin catalog order and counts, button
 * spacing, the credits scroll settings, each element's extras, and that lookup misses near-miss
 * names. The replay tests pin the single-look headquarters replays and walk each tutorial
 * recording once, counting event kinds and checking time order, field bounds, look spacing and
 * where shots land.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "Data/Layouts.h"
#include "Data/Replays.h"

namespace {

using RT = ReplayEventType;

// Returns the first element whose name matches exactly, or nullptr when none does, so callers
// ASSERT on the result before dereferencing it.
const Layout::Element* FindElement(const Layout& layout, std::string_view name)
{
    for (const Layout::Element& element : layout.elements) {
        if (element.name == name) return &element;
    }
    return nullptr;
}

// Returns the first matching property's value, or an empty view when the key is absent; a missing
// key and an empty value look the same to callers.
std::string_view PropertyValue(const Layout& layout, std::string_view key)
{
    for (const Layout::Property& property : layout.properties) {
        if (property.key == key) return property.value;
    }
    return {};
}

float ReadFloat(std::string_view text)
{
    // from_chars leaves value untouched when it parses nothing, so an empty or missing property
    // reads as -1 and fails the equality checks instead of passing as 0.
    float value = -1.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(CatalogLayouts, CatalogHoldsSixLayoutsInOrder)
{
    const struct {
        std::string_view name;
        size_t elements;
        size_t properties;
    } expected[] = {
        {"mainmenucommon", 1, 0}, {"mainmenu02", 8, 0}, {"playmenu", 7, 0},
        {"savedialog", 4, 0},     {"load_game", 11, 0}, {"credits", 0, 3},
    };
    // Asserting the size first keeps layoutData[i] in the loop from indexing past the catalog.
    ASSERT_EQ(layoutData.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(layoutData[i].name, expected[i].name);
        EXPECT_EQ(layoutData[i].elements.size(), expected[i].elements);
        EXPECT_EQ(layoutData[i].properties.size(), expected[i].properties);
        // FindLayout must return the address of this very entry, so no earlier entry can share its
        // name.
        EXPECT_EQ(FindLayout(expected[i].name), &layoutData[i]);
    }
}

TEST(CatalogLayouts, MainMenuRowsStartAtTheStartButton)
{
    const Layout* layout = FindLayout("mainmenu02");
    ASSERT_NE(layout, nullptr);
    const Layout::Element* start = FindElement(*layout, "StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->position, Vector2(0.0f, 142.0f));
    EXPECT_EQ(start->slice, "mainmenu02-start");
    EXPECT_EQ(start->code, 'r');
    // The menu places row i 59 units below the first; the exported buttons agree.
    const std::string_view rows[] = {"StartButton", "LoadButton", "CreditsButton", "QuitButton"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Layout::Element* button = FindElement(*layout, rows[i]);
        ASSERT_NE(button, nullptr) << rows[i];
        // For example, QuitButton at i = 3 must sit at y = 142 + 59 * 3 = 319; these small whole
        // numbers are exact in float, so exact equality holds.
        EXPECT_EQ(button->position.y, start->position.y + 59.0f * static_cast<float>(i)) << rows[i];
    }
}

TEST(CatalogLayouts, CreditsCarriesItsScrollSettings)
{
    const Layout* layout = FindLayout("credits");
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->elements.empty());
    EXPECT_EQ(ReadFloat(PropertyValue(*layout, "speed")), 26.0f);
    EXPECT_EQ(ReadFloat(PropertyValue(*layout, "height")), 1650.0f);
    EXPECT_EQ(PropertyValue(*layout, "sprite"), "credits");
}

TEST(CatalogLayouts, ExportedExtrasAreZeroButForTheDemoLabel)
{
    for (const Layout& layout : layoutData) {
        for (const Layout::Element& element : layout.elements) {
            SCOPED_TRACE(testing::Message() << layout.name << "/" << element.name);
            // DemoLabel is the only element allowed nonzero extras: param0 must be 50 and param1
            // 110.
            const bool demo = element.name == "DemoLabel";
            EXPECT_EQ(element.param0, demo ? 50.0f : 0.0f);
            EXPECT_EQ(element.param1, demo ? 110.0f : 0.0f);
            EXPECT_EQ(element.flags, 0);
            EXPECT_TRUE(element.code == 'q' || element.code == 'r' || element.code == 's');
            // Elements whose names start with "Slot" are exactly the ones with an empty slice; a
            // Slot with a slice, or any other element without one, fails.
            EXPECT_EQ(element.slice.empty(), element.name.starts_with("Slot"));
        }
    }
    const Layout::Element* slot = FindElement(*FindLayout("load_game"), "Slot5");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->position, Vector2(405.0f, 420.0f));
}

TEST(CatalogLayouts, LookupFindsNothingForOtherNames)
{
    // Lookup is exact and case-sensitive, so wrong case, a prefix, a trailing space, a hyphen for
    // an underscore and the empty string all miss.
    for (std::string_view name : {"", "MainMenu02", "mainmenu", "credits ", "load-game"}) {
        EXPECT_EQ(FindLayout(name), nullptr) << '"' << name << '"';
    }
}

TEST(CatalogReplays, HeadquartersReplaysLookOnce)
{
    const struct {
        std::string_view name;
        Vector2 target;
    } cases[] = {{"hq-blueaimright.xml", {1850.53f, 341.58f}}, {"hq-greenaimleft.xml", {0.53f, 341.58f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Replay* replay = FindReplay(c.name);
        ASSERT_NE(replay, nullptr);
        ASSERT_EQ(replay->events.size(), 1u);
        EXPECT_EQ(replay->events[0].type, RT::LookAt);
        EXPECT_EQ(replay->events[0].time, 0.0f);
        EXPECT_EQ(replay->events[0].position, c.target);
    }
}

TEST(CatalogReplays, LookupNeedsTheWholeName)
{
    // Exactly four replays exist, the two headquarters ones and the two tutorials checked below.
    ASSERT_EQ(replayData.size(), 4u);
    // A name without ".xml", in the wrong case, with a cut-off extension, or for a tutorial not in
    // the catalog must all miss.
    for (std::string_view name : {"hq-blueaimright", "", "Tutorial1.xml", "tutorial1.xm", "tutorial3.xml"}) {
        EXPECT_EQ(FindReplay(name), nullptr) << '"' << name << '"';
    }
}

// The expected summary of one tutorial recording: its total event count, its count per kind, its
// first and last looks, and markers.
struct TutorialCase {
    std::string_view name;
    size_t events;
    std::map<RT, int> kinds;
    Replay::Event firstLook;
    Replay::Event lastLook;
    std::vector<Replay::Event> markers;  // the first event of each kind other than looks
};

// Recorded aim traces: events in time order, looks a few hundredths of a
// second apart, moving smoothly across the 800 x 600 tutorial field, with
// the given first and last looks and the other events where they were
// recorded. A shot (kind 1) goes where the actor looks at that moment.
TEST(CatalogReplays, TutorialRecordingsTraceASmoothAim)
{
    // The kind counts add up to the total (971 + 7 + 1 + 1 = 980), so no other kind may occur;
    // EXPECT_EQ on the maps also rejects extra kinds.
    const TutorialCase cases[] = {
        {"tutorial1.xml", 980, {{RT::LookAt, 971}, {RT::Type1, 7}, {RT::Type2, 1}, {RT::Type3, 1}},
         {RT::LookAt, 2.33f, {395.07f, 243.69f}}, {RT::LookAt, 34.317f, {713.25f, 167.56f}},
         {{RT::Type1, 6.697f, {491.07f, 225.69f}}, {RT::Type2, 20.511f, {}}, {RT::Type3, 25.429f, {}}}},
        {"tutorial2.xml", 175, {{RT::LookAt, 173}, {RT::Type4, 2}},
         {RT::LookAt, 2.748f, {643.16f, 342.26f}}, {RT::LookAt, 12.768f, {402.43f, 133.84f}},
         {{RT::Type4, 3.605f, {}}}},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Replay* replay = FindReplay(c.name);
        ASSERT_NE(replay, nullptr);
        ASSERT_EQ(replay->events.size(), c.events);

        std::map<RT, int> kinds;
        std::map<RT, const Replay::Event*> firstOfKind;
        const Replay::Event* previousLook = nullptr;
        const Replay::Event* lastLook = nullptr;
        // Starting at 0 means the first event may not have a negative time.
        float previousTime = 0.0f;
        for (const Replay::Event& event : replay->events) {
            ++kinds[event.type];
            // emplace does nothing when the kind is already present, so the map keeps a pointer to
            // the first event of each kind.
            firstOfKind.emplace(event.type, &event);
            EXPECT_GE(event.time, previousTime);
            previousTime = event.time;
            // A shot must come after at least one look and repeat that look's time and position; a
            // shot is not a look, so lastLook still points at the latest look here.
            if (event.type == RT::Type1) {
                ASSERT_NE(lastLook, nullptr);
                EXPECT_EQ(lastLook->time, event.time);
                EXPECT_EQ(lastLook->position, event.position);
            }
            // Only looks get the field-bounds and spacing checks below.
            if (event.type != RT::LookAt) continue;
            EXPECT_GE(event.position.x, 0.0f);
            EXPECT_LT(event.position.x, 800.0f);
            EXPECT_GE(event.position.y, 0.0f);
            EXPECT_LT(event.position.y, 600.0f);
            if (previousLook) {
                const float gap = event.time - previousLook->time;
                EXPECT_GT(gap, 0.0f) << "at " << event.time;
                // Spacing is measured between consecutive looks, skipping any events between them:
                // at most 0.1 s and 10 units of movement.
                EXPECT_LE(gap, 0.1f) << "at " << event.time;
                EXPECT_LE(Length(event.position - previousLook->position), 10.0f) << "at " << event.time;
            }
            // Both pointers move together; after the loop lastLook holds the recording's final
            // look.
            previousLook = lastLook = &event;
        }
        EXPECT_EQ(kinds, c.kinds);

        // operator[] inserts nullptr for a kind that never occurred, and the ASSERT below catches
        // that.
        const Replay::Event* firstLook = firstOfKind[RT::LookAt];
        ASSERT_NE(firstLook, nullptr);
        // The first look must also be the first event of the whole recording.
        EXPECT_EQ(firstLook, &replay->events.front());
        EXPECT_EQ(firstLook->time, c.firstLook.time);
        EXPECT_EQ(firstLook->position, c.firstLook.position);
        ASSERT_NE(lastLook, nullptr);
        EXPECT_EQ(lastLook->time, c.lastLook.time);
        EXPECT_EQ(lastLook->position, c.lastLook.position);
        for (const Replay::Event& marker : c.markers) {
            const Replay::Event* found = firstOfKind[marker.type];
            ASSERT_NE(found, nullptr) << static_cast<int>(marker.type);
            EXPECT_EQ(found->time, marker.time) << static_cast<int>(marker.type);
            EXPECT_EQ(found->position, marker.position) << static_cast<int>(marker.type);
        }
    }
    const Replay* tutorial2 = FindReplay("tutorial2.xml");
    ASSERT_NE(tutorial2, nullptr);
    int grenades = 0;
    for (const Replay::Event& event : tutorial2->events) {
        if (event.type != RT::Type4) continue;
        // The first grenade is already pinned by the markers; this loop also pins the second one
        // at 10.736 s, and the kind count of 2 rules out a third.
        EXPECT_EQ(event.time, grenades == 0 ? 3.605f : 10.736f);
        ++grenades;
    }
}

}  // namespace
