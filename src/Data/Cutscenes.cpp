// The cutscene catalog. The headquarters briefings all follow one pattern:
// the camera moves to one of the two desks, the two speakers turn towards
// each other, and a second later the conversation starts with its two
// roles cast on them.
#include "Data/Cutscenes.h"

#include <utility>

namespace {

using ActorMap = Cutscene::Item::ActorMap;

// Bit flags that MakeCutscene turns into the four bools of Cutscene. Each is a distinct power of
// two, so they combine without overlap. For example, EndsLevel | Modal | Skippable is 1 | 4 | 8 =
// 13.
enum Flags : unsigned {
    // Used by "nag", which is neither modal nor skippable and ends nothing.
    NoFlags = 0,
    EndsLevel = 1,
    // Per the Cutscene fields, it changes the outcome only together with EndsLevel and Modal.
    // "finale" is the one entry that sets it, as 1 | 2 | 4 = 7. It is also the only entry besides
    // "nag" without Skippable.
    CompletesMission = 2,
    // Set on every headquarters briefing, on "finale" and on "in-getouttahere". The last is modal
    // without EndsLevel, so it takes the controls away but does not end the level.
    Modal = 4,
    Skippable = 8,
};

// Without this overload, a | b on two unscoped enumerators promotes to unsigned, which does not
// convert back to Flags implicitly. Calls such as MakeCutscene(..., EndsLevel | Modal, ...) would
// then not compile. Being constexpr, the combination can fold at compile time.
constexpr Flags operator|(Flags a, Flags b)
{
    // The operands go through unsigned so that the built-in operator runs instead of this overload
    // calling itself.
    return static_cast<Flags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Builds one catalog entry: the flag bits become the four bools, and items is moved in so the
// vector built at the call site is not copied again. Items must already be in time order, as
// Cutscene::items requires; nothing here sorts them.
Cutscene MakeCutscene(std::string_view name, float length, Flags flags, std::vector<Cutscene::Item> items)
{
    Cutscene cutscene;
    cutscene.name = name;
    cutscene.length = length;
    // flags & EndsLevel uses the built-in operator on the promoted values and is nonzero only when
    // that bit is set; the same holds for the next three lines.
    cutscene.endsLevel = (flags & EndsLevel) != 0;
    cutscene.completesMission = (flags & CompletesMission) != 0;
    cutscene.modal = (flags & Modal) != 0;
    cutscene.skippable = (flags & Skippable) != 0;
    cutscene.items = std::move(items);
    return cutscene;
}

// Common start of every item builder. The item's other fields keep the defaults from
// Cutscene::Item: empty names, zero numbers, and useActorMap and cameraOverride false. Only the
// kind and start time are set here.
Cutscene::Item Item(CutsceneItemType type, float time)
{
    Cutscene::Item item;
    item.type = type;
    item.time = time;
    return item;
}

// A dialog whose speakers are picked among the nearby recruits.
Cutscene::Item DialogItem(float time, std::string_view dialog)
{
    // useActorMap stays false and actorMap empty, so the speakers are chosen among the nearby
    // recruits.
    Cutscene::Item item = Item(CutsceneItemType::Dialog, time);
    item.dialog = dialog;
    return item;
}

// A dialog with picked speakers that still stores the default cast
// (every role to cutscene id 0), as the levels' own scenes do; the map is
// not used while useActorMap is false.
Cutscene::Item PickedDialogItem(float time, std::string_view dialog, int speakers)
{
    Cutscene::Item item = DialogItem(time, dialog);
    // With speakers 2 the map becomes {{0, 0}, {1, 0}}. With speakers 0 or less the loop does not
    // run and the item equals a plain DialogItem.
    for (int role = 0; role < speakers; ++role)
        item.actorMap.push_back({role, 0});
    return item;
}

// A dialog whose roles go to the actors with the given cutscene ids.
Cutscene::Item CastDialogItem(float time, std::string_view dialog, std::vector<ActorMap> cast)
{
    // The cast is taken by value and moved in. For {{0, 3}, {1, 4}}, the dialog's role 0 is spoken
    // by the actor with cutscene id 3 and role 1 by the actor with id 4.
    Cutscene::Item item = DialogItem(time, dialog);
    item.useActorMap = true;
    item.actorMap = std::move(cast);
    return item;
}

// The duration is separate from the cutscene's length. In "tutorial1" the five captions start at
// 1, 4.5, 8, 14 and 19 and last 3.5, 3.5, 6, 5 and 6 seconds, so the last ends at 25, inside the
// 25.5-second length.
Cutscene::Item CaptionItem(float time, std::string_view caption, float duration)
{
    Cutscene::Item item = Item(CutsceneItemType::Caption, time);
    item.caption = caption;
    item.captionDuration = duration;
    return item;
}

// Sets cameraOverride together with the target, since a camera item acts only when that flag is
// set. The headquarters briefings aim at x 0 or x 830, and "finale" moves to x 3000 at two
// seconds.
Cutscene::Item CameraItem(float time, Vector2 target)
{
    Cutscene::Item item = Item(CutsceneItemType::Camera, time);
    item.cameraTarget = target;
    item.cameraOverride = true;
    return item;
}

// replay names a file; actor is matched against the actors' cutscene ids, the same ids the dialog
// casts use. This is how each briefing's two replays land on its two speakers.
Cutscene::Item ReplayItem(float time, std::string_view replay, int32_t actor)
{
    Cutscene::Item item = Item(CutsceneItemType::Replay, time);
    item.replay = replay;
    item.replayActor = actor;
    return item;
}

// Kind 4 is ignored by the player, yet its two integers are kept. "in-couldbeworse" holds eight of
// them from 10 to 14.5 seconds, the last at exactly its length.
Cutscene::Item Type4Item(float time, int32_t first, int32_t second)
{
    Cutscene::Item item = Item(CutsceneItemType::Type4, time);
    item.type4First = first;
    item.type4Second = second;
    return item;
}

// Kind 5 is ignored as well; its single float is kept, as in "in-couldbeworse" at nine seconds.
Cutscene::Item Type5Item(float time, float value)
{
    Cutscene::Item item = Item(CutsceneItemType::Type5, time);
    item.type5Value = value;
    return item;
}

// The kinds 7 and 8 carry nothing but their time.
Cutscene::Item MarkerItem(float time, CutsceneItemType type)
{
    // Used by "welcometest" and "finale". Both kinds are ignored by the player, but since at most
    // one item starts per step, each still takes a step in the item order.
    return Item(type, time);
}

}  // namespace

// Each headquarters briefing builds the same four items: the camera, two replays at time 0, and
// the dialog at 1 second. With the camera at x 0 the cast is ids 3 and 4; at x 830 it is ids 5 and
// 6. The blue replay goes to role 0's actor and the green to role 1's. The three time-0 items
// start on successive steps. Every cutscene named by a campaign Scene appears here with EndsLevel,
// Modal and Skippable.
const std::vector<Cutscene> cutsceneData = {
    MakeCutscene("hq-equipment", 43.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {0.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 3),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 4),
         CastDialogItem(1.0f, "equipment", {{0, 3}, {1, 4}})}),
    MakeCutscene("nowsaucers", 9.0f, Skippable,
        {CaptionItem(1.0f, "Nice work.", 4.0f),
         CaptionItem(5.0f, "Now destroy the saucers.", 4.0f)}),
    MakeCutscene("bastardsparty", 8.0f, Skippable,
        {DialogItem(0.0f, "bastardsparty")}),
    MakeCutscene("in-quibbet", 3.0f, Skippable,
        {DialogItem(0.0f, "quibbet")}),
    MakeCutscene("hq-minedetector", 52.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {0.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 3),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 4),
         CastDialogItem(1.0f, "minedetector", {{0, 3}, {1, 4}})}),
    MakeCutscene("tab", 4.0f, Skippable,
        {CaptionItem(0.0f, "Hold TAB to see the mission objectives", 4.0f)}),
    MakeCutscene("hq-mothership", 23.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {830.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 5),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 6),
         CastDialogItem(1.0f, "mothership", {{0, 5}, {1, 6}})}),
    MakeCutscene("ssh", 3.0f, Skippable,
        {DialogItem(0.0f, "ssh")}),
    MakeCutscene("stayinside", 3.0f, Skippable,
        {CaptionItem(0.0f, "Stay inside the pen!", 3.0f)}),
    MakeCutscene("hq-mutatesheep", 24.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {830.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 5),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 6),
         CastDialogItem(1.0f, "mutatesheep", {{0, 5}, {1, 6}})}),
    MakeCutscene("conserve", 5.0f, Skippable,
        {CaptionItem(0.0f, "You will need to destroy more things|at once with a single grenade.", 5.0f)}),
    MakeCutscene("in-reflexes", 9.0f, Skippable,
        {CastDialogItem(0.0f, "reflexes", {{1, 1}}),
         CaptionItem(5.0f, "Get your comrade out of the force field.", 4.0f)}),
    MakeCutscene("in-nohills", 8.0f, Skippable,
        {CastDialogItem(0.0f, "nohills", {{0, 3}, {1, 4}})}),
    MakeCutscene("welcome", 3.0f, Skippable,
        {DialogItem(0.0f, "welcome")}),
    MakeCutscene("gonnabefun", 3.0f, Skippable,
        {DialogItem(0.0f, "gonnabefun")}),
    MakeCutscene("shiny", 3.0f, Skippable,
        {DialogItem(0.0f, "shiny")}),
    MakeCutscene("tutorial1", 25.5f, Skippable,
        {CaptionItem(1.0f, "Hello there.", 3.5f),
         CaptionItem(4.5f, "A quick tutorial.", 3.5f),
         CaptionItem(8.0f, "Walk with the arrow keys, or WASD.", 6.0f),
         CaptionItem(14.0f, "Aim with the mouse.", 5.0f),
         CaptionItem(19.0f, "Left click to shoot.", 6.0f)}),
    MakeCutscene("in-bursts", 3.0f, Skippable,
        {PickedDialogItem(0.0f, "bursts", 1)}),
    MakeCutscene("in-drivingnexttime", 5.0f, Skippable,
        {DialogItem(0.0f, "drivingnexttime")}),
    MakeCutscene("rosebud", 6.0f, Skippable,
        {DialogItem(0.0f, "rosebud")}),
    MakeCutscene("tutorial3", 4.0f, Skippable,
        {CaptionItem(0.0f, "Destroy the hut to finish.", 4.0f)}),
    MakeCutscene("in-ifitbleeds", 3.0f, Skippable,
        {DialogItem(0.0f, "ifitbleeds")}),
    MakeCutscene("hq-money1", 35.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {830.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 5),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 6),
         CastDialogItem(1.0f, "hqmoney1", {{0, 5}, {1, 6}})}),
    MakeCutscene("tutorial2", 9.0f, Skippable,
        {CaptionItem(0.5f, "Press space to throw a grenade.", 7.5f)}),
    MakeCutscene("in-bring", 2.0f, Skippable,
        {DialogItem(0.0f, "bring")}),
    MakeCutscene("resist", 4.0f, Skippable,
        {CaptionItem(0.0f, "Resist the attack and protect the sheep.", 4.0f)}),
    MakeCutscene("in-youfinished", 4.0f, Skippable,
        {CastDialogItem(0.0f, "youfinished", {{3, 3}})}),
    MakeCutscene("in-bomberswaiting", 13.0f, Skippable,
        {CaptionItem(0.0f, "The bombers are waiting|for your signal.", 4.0f),
         CaptionItem(4.0f, "Activate the red markers|near each saucer.", 4.0f),
         CaptionItem(10.0f, "There may be trouble.", 3.0f)}),
    MakeCutscene("noplan", 19.0f, Skippable,
        {DialogItem(0.0f, "noplan")}),
    MakeCutscene("youmuststayinside", 3.0f, Skippable,
        {CaptionItem(0.0f, "You must stay inside the pen!", 3.0f)}),
    MakeCutscene("someenemies", 6.0f, Skippable,
        {CaptionItem(0.0f, "Some enemies|are bulletproof.", 4.0f),
         CaptionItem(4.0f, "Try grenades.", 2.0f)}),
    MakeCutscene("badges", 12.0f, Skippable,
        {CaptionItem(0.0f, "Collect the golden badges to improve skills.", 4.0f),
         CaptionItem(4.0f, "Your skills also improve after each mission.", 4.0f),
         CaptionItem(8.0f, "If you survive.", 3.0f)}),
    MakeCutscene("in-getouttahere", 10.0f, Modal | Skippable,
        {DialogItem(0.0f, "getouttahere")}),
    MakeCutscene("sweet", 2.0f, Skippable,
        {DialogItem(0.0f, "sweet")}),
    MakeCutscene("gohide", 6.0f, Skippable,
        {CaptionItem(0.0f, "Good!", 2.0f),
         CaptionItem(2.0f, "Now hide behind the trees on the right!", 4.0f)}),
    MakeCutscene("resisthere", 4.0f, Skippable,
        {CaptionItem(0.0f, "Here they come!", 4.0f)}),
    MakeCutscene("noparking", 3.0f, Skippable,
        {DialogItem(0.0f, "noparking")}),
    MakeCutscene("in-shotguns", 5.0f, Skippable,
        {DialogItem(0.0f, "shotguns")}),
    MakeCutscene("in-comegetsome", 3.0f, Skippable,
        {DialogItem(0.0f, "comegetsome")}),
    MakeCutscene("in-party", 3.0f, Skippable,
        {DialogItem(0.0f, "party")}),
    MakeCutscene("runover", 4.0f, Skippable,
        {CaptionItem(0.0f, "Take the car and run over some of those freaks", 4.0f)}),
    MakeCutscene("hq-captured", 28.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {0.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 3),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 4),
         CastDialogItem(1.0f, "captured", {{0, 3}, {1, 4}})}),
    MakeCutscene("comingin", 7.0f, Skippable,
        {CastDialogItem(0.0f, "comingin", {{1, 1}, {2, 2}})}),
    MakeCutscene("shit", 2.0f, Skippable,
        {PickedDialogItem(0.0f, "shit", 1)}),
    MakeCutscene("gosoutheast", 3.0f, Skippable,
        {CaptionItem(0.0f, "Now hide in the south-east corner. Quick!", 3.0f)}),
    MakeCutscene("beenhere", 3.0f, Skippable,
        {PickedDialogItem(0.0f, "beenhere", 1)}),
    MakeCutscene("in-pacman", 4.0f, Skippable,
        {DialogItem(0.0f, "pacman")}),
    MakeCutscene("in-where", 3.0f, Skippable,
        {DialogItem(0.0f, "where")}),
    MakeCutscene("in-bythebook", 7.0f, Skippable,
        {DialogItem(0.0f, "bythebook")}),
    MakeCutscene("welcometest", 9.0f, Skippable,
        {DialogItem(0.0f, "welcome"),
         MarkerItem(3.0f, CutsceneItemType::Type8),
         MarkerItem(6.0f, CutsceneItemType::Type7)}),
    MakeCutscene("hatethattrack", 3.0f, Skippable,
        {PickedDialogItem(0.0f, "hatethattrack", 1)}),
    MakeCutscene("hardware", 3.0f, Skippable,
        {DialogItem(0.0f, "hardware")}),
    MakeCutscene("smooth", 5.0f, Skippable,
        {DialogItem(0.0f, "smooth")}),
    MakeCutscene("needbattery", 4.0f, Skippable,
        {CaptionItem(0.0f, "You need to find|the battery first.", 4.0f)}),
    MakeCutscene("in-paybacktime", 2.0f, Skippable,
        {DialogItem(0.0f, "paybacktime")}),
    MakeCutscene("in-final", 4.0f, Skippable,
        {DialogItem(0.0f, "final")}),
    MakeCutscene("rosebudbastards", 6.0f, Skippable,
        {DialogItem(0.0f, "rosebudbastards")}),
    MakeCutscene("finale", 35.0f, EndsLevel | CompletesMission | Modal,
        {MarkerItem(0.0f, CutsceneItemType::Type8),
         CameraItem(2.0f, {3000.0f, 0.0f}),
         MarkerItem(2.0f, CutsceneItemType::Type7),
         CastDialogItem(30.0f, "suckers", {{0, 100}})}),
    MakeCutscene("goodstuff", 3.0f, Skippable,
        {DialogItem(0.0f, "goodstuff")}),
    MakeCutscene("in-surrounding", 9.0f, Skippable,
        {DialogItem(0.0f, "surrounding")}),
    MakeCutscene("bluelight", 12.0f, Skippable,
        {DialogItem(0.0f, "bluelight")}),
    MakeCutscene("sheep", 15.0f, Skippable,
        {CaptionItem(0.0f, "Scare the sheep a little|by shooting near them.", 5.0f),
         CaptionItem(5.0f, "Then keep right behind them|to drive them home.", 5.0f),
         CaptionItem(10.0f, "The sheep pen is in the north-west corner", 5.0f)}),
    MakeCutscene("sucka", 4.0f, Skippable,
        {DialogItem(0.0f, "sucka")}),
    MakeCutscene("behindcorners", 7.5f, Skippable,
        {PickedDialogItem(0.0f, "behindcorners", 2)}),
    MakeCutscene("in-somuchfun", 6.0f, Skippable,
        {DialogItem(0.0f, "somuchfun")}),
    MakeCutscene("protectsheep", 3.0f, Skippable,
        {CaptionItem(0.0f, "Protect the sheep!", 3.0f)}),
    MakeCutscene("kitty", 3.0f, Skippable,
        {DialogItem(0.0f, "kitty")}),
    MakeCutscene("crowded", 6.0f, Skippable,
        {PickedDialogItem(0.0f, "crowded", 2)}),
    MakeCutscene("resistgetready", 4.0f, Skippable,
        {CaptionItem(0.0f, "Get ready!", 4.0f)}),
    MakeCutscene("moneyinoil", 4.0f, Skippable,
        {PickedDialogItem(0.0f, "moneyinoil", 1)}),
    MakeCutscene("hq-weather", 36.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {830.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 5),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 6),
         CastDialogItem(1.0f, "weather", {{0, 5}, {1, 6}})}),
    MakeCutscene("killremaining", 3.0f, Skippable,
        {CaptionItem(0.0f, "Kill the remaining enemies.", 3.0f)}),
    MakeCutscene("yummy", 3.0f, Skippable,
        {DialogItem(0.0f, "yummy")}),
    MakeCutscene("coveryourears", 3.0f, Skippable,
        {PickedDialogItem(0.0f, "coveryourears", 1)}),
    MakeCutscene("in-couldbeworse", 14.5f, Skippable,
        {DialogItem(0.0f, "couldbeworse"),
         Type5Item(9.0f, 1.0f),
         Type4Item(10.0f, 1, 2),
         Type4Item(11.5f, 0, 4),
         Type4Item(12.0f, 1, 8),
         Type4Item(12.5f, 0, 16),
         Type4Item(13.0f, 1, 20),
         Type4Item(13.5f, 0, 24),
         Type4Item(14.0f, 1, 28),
         Type4Item(14.5f, 0, 36)}),
    MakeCutscene("in-blowaway", 9.0f, Skippable,
        {DialogItem(0.0f, "blowaway")}),
    MakeCutscene("hq-plan9", 87.0f, EndsLevel | Modal | Skippable,
        {CameraItem(0.0f, {0.0f, 0.0f}),
         ReplayItem(0.0f, "hq-blueaimright.xml", 3),
         ReplayItem(0.0f, "hq-greenaimleft.xml", 4),
         CastDialogItem(1.0f, "plan9", {{0, 3}, {1, 4}})}),
    MakeCutscene("great", 2.0f, Skippable,
        {PickedDialogItem(0.0f, "great", 1)}),
    MakeCutscene("onlyinvideogame", 4.0f, Skippable,
        {PickedDialogItem(0.0f, "onlyinvideogame", 1)}),
    MakeCutscene("sawitfirst", 4.0f, Skippable,
        {PickedDialogItem(0.0f, "sawitfirst", 1)}),
    MakeCutscene("in-smellsomething", 5.0f, Skippable,
        {PickedDialogItem(0.0f, "smellsomething", 1)}),
    MakeCutscene("wtf", 3.0f, Skippable,
        {PickedDialogItem(0.0f, "wtf", 1)}),
    MakeCutscene("in-downtown", 14.0f, Skippable,
        {DialogItem(0.0f, "downtown"),
         CaptionItem(6.0f, "You will get air support.", 4.0f),
         CaptionItem(10.0f, "Activate the red markers|near each saucer.", 4.0f)}),
    MakeCutscene("ironic", 8.0f, Skippable,
        {DialogItem(0.0f, "ironic")}),
    MakeCutscene("nag", 13.0f, NoFlags,
        {DialogItem(0.0f, "nag")}),
};

// Linear scan in stored order; the first byte-for-byte match wins. The pointer stays valid for the
// program's life because cutsceneData is const and never resized. As with the campaign lookup,
// call it only after static initialisation has built the table.
const Cutscene* FindCutscene(std::string_view name)
{
    for (const Cutscene& cutscene : cutsceneData) {
        // Case-sensitive and untrimmed, so "HQ-plan9", or a name with ".xml" appended, finds
        // nothing.
        if (cutscene.name == name) {
            return &cutscene;
        }
    }
    // No match, which includes an empty name since every stored name has text. The caller receives
    // null and must check it before use.
    return nullptr;
}
