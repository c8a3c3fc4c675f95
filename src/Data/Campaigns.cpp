// The campaign catalog: the main campaign the game plays and a second one
// for development that nothing looks up.
#include "Data/Campaigns.h"

namespace {

// The first step or two: played without the mission objectives screen.
CampaignItem Level(std::string_view level)
{
    // Aggregate order is level, cutscene, scene, opening, mission. The empty braces leave cutscene
    // empty and all three flags false, so the level is entered directly and the search for the
    // next item to open passes over it.
    return {level, {}, false, false, false};
}

// A step played in one level. Like Level it leaves cutscene empty and does not stop the search for
// the next item to open.
CampaignItem Mission(std::string_view level)
{
    // Only the last flag, mission, is set, so entering the item shows the mission objectives
    // screen first.
    return {level, {}, false, false, true};
}

// A scene plays its cutscene in a headquarters level and stops the search
// for the next item to open.
CampaignItem Scene(std::string_view level, std::string_view cutscene)
{
    // Sets scene and opening but not mission, so no objectives screen comes before the cutscene.
    // Several scenes share the level "hq" and differ only by the cutscene they name.
    return {level, cutscene, true, true, false};
}

// Main campaign play order: 61 items, 8 of them scenes. Only the first item is built with Level;
// every other non-scene item is a Mission. Each cutscene a Scene here names, such as "hq-plan9",
// has an entry of the same name in cutsceneData.
const std::vector<CampaignItem> morlicetItems = {
    Level("grass-tutorial"),
    Scene("hq", "hq-plan9"),
    Mission("grass-positive-contact"),
    Mission("grass-join-the-army"),
    Mission("grass-sure-shot"),
    Mission("grass-2-02"),
    Mission("grass-first-day-in-the-mines"),
    Scene("hq", "hq-minedetector"),
    Mission("grass-one-more-mission"),
    Mission("grass-pit-stop-boys"),
    Mission("grass-2-01"),
    Scene("hq", "hq-equipment"),
    Mission("grass-cars-that-go-boom"),
    Mission("snow-found-my-rosebud"),
    Mission("snow-accept-my-sacrifice"),
    Mission("snow-gunz-yo"),
    Mission("grass-walk-this-way"),
    Scene("hq-money", "hq-money1"),
    Mission("grass-2-03"),
    Mission("grass-2-06"),
    Mission("grass-2-25"),
    Mission("grass-2-22"),
    Mission("grass-stayin'-alive"),
    Mission("grass-2-24"),
    Scene("hq", "hq-captured"),
    Mission("snow-if-i-should-fall-behind"),
    Scene("hq", "hq-mutatesheep"),
    Mission("snow-little-creatures"),
    Mission("snow-against-robots"),
    Scene("hq-weather", "hq-weather"),
    Mission("grass-lay-my-burden-down"),
    Mission("grass-2-04"),
    Mission("grass-batalla-grande"),
    Mission("grass-2-07"),
    Mission("grass-2-10"),
    Mission("grass-2-11"),
    Mission("grass-hold-on-to-your-genre"),
    Mission("grass-2-12"),
    Mission("grass-2-13"),
    Mission("grass-2-08"),
    Mission("grass-2-15"),
    Mission("sand-we-ate-sand"),
    Mission("sand-it's-tricky"),
    Mission("sand-boom-boom"),
    Mission("sand-desert-skies"),
    Mission("sand-dead-road"),
    Mission("sand-triple-trouble"),
    Mission("grass-2-16"),
    Mission("grass-2-17"),
    Mission("grass-new-shepherd-in-town"),
    Mission("grass-2-05"),
    Mission("grass-2-19"),
    Mission("grass-2-21"),
    Mission("grass-2-14"),
    Mission("grass-on-a-gravel-road"),
    Mission("grass-2-18"),
    Mission("grass-2-23"),
    Mission("grass-2-20"),
    Mission("grass-2-09"),
    Scene("hq-score", "hq-mothership"),
    Mission("grass-take-me-to-your-leader-"),
};

// 58 spline control points in 800 x 600 map coordinates. Every x lies from 27 to 757 and every y
// from 41.94 to 528, so all of them stay inside that map.
const std::vector<Vector2> morlicetMapPoints = {
    {27.0f, 53.0f}, {90.0f, 44.0f}, {160.35f, 42.93f}, {220.26f, 41.94f}, {277.17f, 59.84f},
    {243.41f, 112.48f}, {144.61f, 103.45f}, {126.94f, 153.93f}, {189.07f, 175.72f},
    {258.3f, 189.61f}, {384.95f, 214.77f}, {456.0f, 253.0f}, {375.53f, 276.58f}, {257.53f, 247.34f},
    {115.03f, 217.95f}, {61.08f, 145.29f}, {30.38f, 193.5f}, {56.74f, 255.43f}, {150.4f, 268.93f},
    {258.61f, 299.98f}, {439.64f, 310.33f}, {535.61f, 263.07f}, {521.55f, 354.1f},
    {238.07f, 357.49f}, {166.1f, 322.91f}, {100.3f, 311.27f}, {39.6f, 314.16f}, {28.61f, 392.36f},
    {98.84f, 369.53f}, {164.8f, 394.1f}, {292.0f, 431.0f}, {402.0f, 449.0f}, {496.0f, 473.0f},
    {614.0f, 473.0f}, {611.0f, 151.0f}, {480.0f, 145.0f}, {435.0f, 73.0f}, {535.0f, 42.0f},
    {676.0f, 43.0f}, {741.0f, 124.0f}, {757.0f, 496.0f}, {675.0f, 524.0f}, {570.0f, 527.0f},
    {474.0f, 520.0f}, {404.0f, 514.0f}, {336.0f, 491.0f}, {256.0f, 472.0f}, {165.0f, 466.0f},
    {78.0f, 444.0f}, {31.0f, 487.0f}, {73.0f, 525.0f}, {142.0f, 528.0f}, {222.0f, 525.0f},
    {192.0f, 527.0f}, {274.0f, 528.0f}, {602.0f, 527.0f}, {637.0f, 524.0f}, {456.0f, 456.0f},
};

// The same steps for testing: the menu level and the tutorial, the numbered
// missions in order, then the named missions and the scenes.
const std::vector<CampaignItem> developerItems = {
    Level("menu"),
    Level("grass-tutorial"),
    Mission("grass-2-01"),
    Mission("grass-2-02"),
    Mission("grass-2-03"),
    Mission("grass-2-04"),
    Mission("grass-2-05"),
    Mission("grass-2-06"),
    Mission("grass-2-07"),
    Mission("grass-2-08"),
    Mission("grass-2-09"),
    Mission("grass-2-10"),
    Mission("grass-2-11"),
    Mission("grass-2-12"),
    Mission("grass-2-13"),
    Mission("grass-2-14"),
    Mission("grass-2-15"),
    Mission("grass-2-16"),
    Mission("grass-2-17"),
    Mission("grass-2-18"),
    Mission("grass-2-19"),
    Mission("grass-2-20"),
    Mission("grass-2-21"),
    Mission("grass-2-22"),
    Mission("grass-2-23"),
    Mission("grass-2-24"),
    Mission("grass-2-25"),
    Scene("hq", "hq-plan9"),
    Mission("grass-positive-contact"),
    Mission("grass-join-the-army"),
    Mission("grass-sure-shot"),
    Mission("grass-first-day-in-the-mines"),
    Scene("hq", "hq-minedetector"),
    Mission("grass-one-more-mission"),
    Mission("grass-pit-stop-boys"),
    Scene("hq", "hq-equipment"),
    Mission("grass-cars-that-go-boom"),
    Mission("snow-found-my-rosebud"),
    Mission("snow-accept-my-sacrifice"),
    Mission("snow-gunz-yo"),
    Scene("hq-money", "hq-money1"),
    Mission("grass-stayin'-alive"),
    Scene("hq", "hq-captured"),
    Mission("snow-if-i-should-fall-behind"),
    Scene("hq", "hq-mutatesheep"),
    Mission("snow-little-creatures"),
    Mission("snow-against-robots"),
    Scene("hq-weather", "hq-weather"),
    Mission("grass-lay-my-burden-down"),
    Mission("grass-batalla-grande"),
    Mission("grass-hold-on-to-your-genre"),
    Mission("sand-we-ate-sand"),
    Mission("sand-it's-tricky"),
    Mission("sand-boom-boom"),
    Mission("sand-desert-skies"),
    Mission("sand-dead-road"),
    Mission("sand-triple-trouble"),
    Mission("grass-new-shepherd-in-town"),
    Mission("grass-on-a-gravel-road"),
    Scene("hq-score", "hq-mothership"),
    Mission("grass-take-me-to-your-leader-"),
};

// Also 58 points. The first 30 form six rows of five, near y 30, 100, 175, 250, 325 and 400. The
// rows alternate left to right and right to left. The last 28 step by 8 along the diagonal from
// (240, 240) to (456, 456).
const std::vector<Vector2> developerMapPoints = {
    {32.0f, 36.0f}, {207.6f, 27.4f}, {376.9f, 33.3f}, {537.4f, 36.1f}, {708.9f, 34.7f},
    {709.7f, 100.2f}, {546.2f, 115.0f}, {367.0f, 102.9f}, {207.1f, 117.4f}, {33.9f, 106.4f},
    {43.4f, 171.8f}, {212.6f, 176.6f}, {367.5f, 173.2f}, {543.4f, 187.2f}, {712.3f, 182.5f},
    {723.3f, 250.7f}, {549.1f, 244.5f}, {365.4f, 247.4f}, {208.3f, 251.8f}, {27.5f, 255.0f},
    {30.9f, 321.7f}, {211.1f, 329.7f}, {369.9f, 327.2f}, {548.6f, 333.2f}, {725.5f, 321.4f},
    {731.5f, 390.5f}, {546.0f, 403.2f}, {367.6f, 397.9f}, {192.9f, 401.5f}, {118.8f, 398.1f},
    {240.0f, 240.0f}, {248.0f, 248.0f}, {256.0f, 256.0f}, {264.0f, 264.0f}, {272.0f, 272.0f},
    {280.0f, 280.0f}, {288.0f, 288.0f}, {296.0f, 296.0f}, {304.0f, 304.0f}, {312.0f, 312.0f},
    {320.0f, 320.0f}, {328.0f, 328.0f}, {336.0f, 336.0f}, {344.0f, 344.0f}, {352.0f, 352.0f},
    {360.0f, 360.0f}, {368.0f, 368.0f}, {376.0f, 376.0f}, {384.0f, 384.0f}, {392.0f, 392.0f},
    {400.0f, 400.0f}, {408.0f, 408.0f}, {416.0f, 416.0f}, {424.0f, 424.0f}, {432.0f, 432.0f},
    {440.0f, 440.0f}, {448.0f, 448.0f}, {456.0f, 456.0f},
};

}  // namespace

// Both marker scales lie just under 0.75: two and one float steps below it.
const std::vector<Campaign> campaignData = {
    {"morlicet", morlicetItems, 0.74999988f, morlicetMapPoints},
    {"developer", developerItems, 0.74999994f, developerMapPoints},
};

// Linear scan of the two-entry table. The result points into campaignData, which is const and
// never resized, so the pointer stays valid for the rest of the program. Call it only after static
// initialisation, because that is when campaignData is built, in an order that other files'
// initialisers cannot rely on.
const Campaign* FindCampaign(std::string_view name)
{
    // Entries are tried in stored order, so "morlicet" is compared first.
    for (const Campaign& campaign : campaignData) {
        // string_view equality compares length and bytes, with no case folding or trimming. An
        // empty name matches neither entry.
        if (campaign.name == name) {
            // The first match wins, so a name stored twice would always resolve to the earlier
            // entry.
            return &campaign;
        }
    }
    // Nothing matched; the caller gets null, not a fallback such as mainCampaign, and must check
    // for it.
    return nullptr;
}
