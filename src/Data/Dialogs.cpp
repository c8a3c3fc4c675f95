// The dialog catalog. Role 0 of a headquarters briefing is the officer,
// role 1 the recruit; field chatter is spoken by whoever stands nearby.
#include "Data/Dialogs.h"

namespace {

// A spoken line, with role and seconds stored as given, unchecked. Roles are plain indices matched
// against ActorMap::role, not limited to 0 and 1. For example, "youfinished" speaks role 3, and
// its cutscene "in-youfinished" casts {3, 3}. "comingin" uses roles 1 and 2 with the cast {{1, 1},
// {2, 2}], and "reflexes" uses only role 1 with {{1, 1}}. Changing a role number here means
// changing the matching cast in the cutscene catalog. Line texts use the same "|" separator the
// captions use.
Dialog::Item Say(int32_t role, float seconds, std::string_view text)
{
    // Brace order follows the members of Dialog::Item: kind, seconds, role, text. Reordering those
    // members would mismatch this initialiser and the one in Pause.
    return {DialogItemType::Line, seconds, role, text};
}

// Silence between lines. Only the seconds vary from one pause to another; the role is fixed at 0
// and the text is left empty.
Dialog::Item Pause(float seconds)
{
    // Every field is given explicitly, so a pause never carries a role or text from elsewhere.
    return {DialogItemType::Pause, seconds, 0, {}};
}

}  // namespace

// In several entries the items' seconds add up to the length of the cutscene that plays them. For
// example, "bastardsparty" is 3 + 2 + 3 = 8, "shiny" is 0.5 + 2.5 = 3, and "ironic" is 2 + 6 = 8,
// each matching its cutscene's length. When editing a line's seconds, weigh the cutscene's length
// too. A dialog may open with a pause, as "shiny", "youfinished", "ironic" and "nag1" do, which
// delays its first line.
const std::vector<Dialog> dialogData = {
    {"bastardsparty", 2, {
        Say(0, 3.0f, "Those freaks came here|to have a party."),
        Pause(2.0f),
        Say(1, 3.0f, "But this is our planet."),
    }},
    {"captured", 2, {
        Say(0, 4.0f, "One of your comrades has|been captured by aliens."),
        Pause(2.0f),
        Say(1, 3.0f, "What are we going|to do about it?"),
        Pause(2.0f),
        Say(0, 4.0f, "They have some sort|of force field to|hold him prisoner."),
        Say(0, 4.0f, "Destroy the field|and get him home."),
        Say(0, 4.0f, "We never leave anybody behind."),
        Say(0, 2.0f, "Only bodies."),
    }},
    {"equipment", 2, {
        Say(1, 3.0f, "Sir, can we get|some more equipment?"),
        Pause(1.0f),
        Say(0, 2.0f, "Like what?"),
        Pause(1.0f),
        Say(1, 3.0f, "Like tanks, helicopters,|bazookas, that kind|of stuff."),
        Pause(3.0f),
        Say(0, 2.0f, "No."),
        Pause(2.0f),
        Say(0, 4.0f, "We still have|all the regular wars|going on, you know."),
        Say(0, 4.0f, "This alien invasion|thing didn't come|at a very good time."),
        Say(0, 4.0f, "However, you have permission|to use any vehicles|you happen to find."),
        Pause(2.0f),
        Say(1, 3.0f, "How about some|grenades, sir?"),
        Pause(2.0f),
        Say(0, 4.0f, "We don't even have|enough grenades for|you. Economise a bit."),
    }},
    {"bring", 1, {
        Say(0, 2.0f, "Bring 'em on!"),
    }},
    {"party", 1, {
        Say(0, 3.0f, "Party time!|Nobody leaves early."),
    }},
    {"where", 1, {
        Say(0, 3.0f, "Look man! I only need|to know one thing:|where they are."),
    }},
    {"ssh", 1, {
        Say(0, 3.0f, "Ssssh!"),
    }},
    {"pissed", 1, {
        Say(0, 3.0f, "Now I'm|really pissed off."),
    }},
    {"touchdown", 1, {
        Say(0, 2.0f, "Touchdown!"),
    }},
    {"weather", 2, {
        Say(0, 4.0f, "The aliens have found|a way to control|the weather."),
        Pause(1.0f),
        Say(1, 3.0f, "So it's going to|rain on our parade?"),
        Pause(2.0f),
        Say(0, 4.0f, "Storms, snow, fog.|Whatever slows us down."),
        Say(0, 4.0f, "Expect the worst.|Pack a sweater."),
        Pause(2.0f),
        Say(1, 3.0f, "Can't we control|the weather too?"),
        Pause(2.0f),
        Say(0, 3.0f, "We can barely control|the coffee machine."),
        Say(0, 2.0f, "Dismissed."),
        Say(1, 2.0f, "Yes, sir. Umbrella, sir."),
    }},
    {"welcome", 1, {
        Say(0, 3.0f, "Welcome to Earth!"),
    }},
    {"suckers", 1, {
        Say(0, 3.0f, "The party is over,|suckers!"),
    }},
    {"gonnabefun", 1, {
        Say(0, 3.0f, "This is gonna be fun."),
    }},
    {"plan9", 2, {
        Say(0, 4.0f, "Welcome to the army,|soldier."),
        Pause(1.0f),
        Say(1, 3.0f, "Glad to be here, sir.|Reporting for duty."),
        Pause(2.0f),
        Say(0, 4.0f, "As you may have noticed,|we are being invaded|by aliens."),
        Say(0, 4.0f, "Saucers, little green|men, the works."),
        Pause(2.0f),
        Say(1, 3.0f, "What do they want|from us, sir?"),
        Pause(1.0f),
        Say(0, 4.0f, "Nobody knows.|They won't fill in|our forms."),
        Say(0, 4.0f, "Our scientists think|they came for|the sheep."),
        Pause(1.0f),
        Say(1, 2.0f, "The sheep?"),
        Say(0, 3.0f, "Tasty, fluffy,|easy to catch."),
        Pause(2.0f),
        Say(0, 4.0f, "So here is the plan.|We call it|plan nine."),
        Say(1, 3.0f, "What happened to|plans one to eight?"),
        Pause(1.0f),
        Say(0, 3.0f, "We don't talk|about those."),
        Pause(1.0f),
        Say(0, 4.0f, "You go out there|and shoot every alien|you see."),
        Say(0, 3.0f, "Protect the sheep.|Protect the farmers."),
        Say(0, 3.0f, "Try to protect|yourself too."),
        Pause(2.0f),
        Say(1, 3.0f, "And if there are|too many of them?"),
        Pause(1.0f),
        Say(0, 2.0f, "Then shoot faster."),
        Pause(1.0f),
        Say(1, 2.0f, "Yes, sir."),
        Say(0, 4.0f, "More men will follow|when we find some."),
        Say(0, 2.0f, "Dismissed."),
        Say(1, 3.0f, "Plan nine.|I like it already."),
    }},
    {"mothership", 2, {
        Say(0, 4.0f, "We kicked their butts|pretty hard so far."),
        Say(0, 4.0f, "Our scientists just|found the location|of the mothership."),
        Pause(2.0f),
        Say(1, 3.0f, "What are we going|to do about it?"),
        Pause(2.0f),
        Say(0, 4.0f, "You must destroy|it, you idiot!"),
    }},
    {"shiny", 1, {
        Pause(0.5f),
        Say(0, 2.5f, "Shiny!"),
    }},
    {"bythebook", 2, {
        Say(0, 4.0f, "We're going to do this|by the book."),
        Pause(1.0f),
        Say(1, 2.0f, "There it is!"),
    }},
    {"final", 1, {
        Say(0, 4.0f, "Let this be|our final battle."),
    }},
    {"phaserguns", 2, {
        Say(0, 3.0f, "Why don't we get|ray guns like theirs?"),
        Pause(1.0f),
        Say(1, 2.0f, "Budget cuts."),
    }},
    {"lovedrivin", 1, {
        Say(0, 3.0f, "I just love|driving this thing."),
    }},
    {"noplan", 2, {
        Say(0, 4.0f, "Let's hope they don't|commence Plan 9 now."),
        Pause(1.0f),
        Say(1, 3.0f, "Plan 9?"),
        Pause(1.0f),
        Say(0, 4.0f, "Plan 9 deals with the|resurrection of the dead."),
        Pause(2.0f),
        Say(1, 4.0f, "These guys don't look|like they have a plan."),
    }},
    {"mutatesheep", 2, {
        Say(0, 4.0f, "The aliens have started|experimenting on|the sheep."),
        Pause(1.0f),
        Say(1, 3.0f, "What kind of|experiments?"),
        Say(0, 4.0f, "They come back round,|furry and very angry."),
        Pause(2.0f),
        Say(1, 3.0f, "So, just like before,|only angrier?"),
        Say(0, 3.0f, "And they explode.|Shoot on sight."),
    }},
    {"sweet", 1, {
        Say(0, 2.0f, "Sweet!"),
    }},
    {"onebit", 1, {
        Say(0, 3.0f, "Did I enjoy that?"),
        Say(0, 2.0f, "Not one bit."),
    }},
    {"jokes", 2, {
        Say(0, 3.0f, "Know any good|alien jokes?"),
        Pause(1.0f),
        Say(1, 3.0f, "They never laugh|at the end."),
    }},
    {"quibbet", 1, {
        Say(0, 3.0f, "I hope they|bring back Quibbet."),
    }},
    {"noparking", 1, {
        Say(0, 3.0f, "No parking here|at any time."),
    }},
    {"bursts", 1, {
        Say(0, 3.0f, "Remember: short,|controlled bursts."),
    }},
    {"comegetsome", 1, {
        Say(0, 3.0f, "Come get some."),
    }},
    {"youfinished", 1, {
        Pause(1.0f),
        Say(3, 3.0f, "You finished?|Let's go!"),
    }},
    {"comingin", 2, {
        Say(1, 3.0f, "We're coming in."),
        Pause(1.0f),
        Say(2, 3.0f, "I feel safer already."),
    }},
    {"shit", 1, {
        Say(0, 2.0f, "Shit."),
    }},
    {"beenhere", 1, {
        Say(0, 3.0f, "Have we been here before?"),
    }},
    {"paybacktime", 1, {
        Say(0, 2.0f, "Payback time!"),
    }},
    {"getouttahere", 2, {
        Say(0, 2.0f, "Say it."),
        Pause(1.0f),
        Say(0, 2.0f, "Say it!!"),
        Pause(2.0f),
        Say(1, 3.0f, "\"We gotta get|outta here.\""),
    }},
    {"hatethattrack", 1, {
        Say(0, 3.0f, "I hate that track."),
    }},
    {"smooth", 1, {
        Say(0, 2.0f, "Smooth"),
        Say(0, 3.0f, "That's how|we do it."),
    }},
    {"nohills", 2, {
        Say(0, 3.0f, "Not a single hill|around here.|What a pity..."),
        Pause(2.0f),
        Say(1, 3.0f, "Maybe Morlicet 2|will have hills."),
    }},
    {"hardware", 1, {
        Say(0, 3.0f, "Now that's what I|call hardware."),
    }},
    {"rosebudbastards", 1, {
        Say(0, 3.0f, "Rosebud!"),
        Say(0, 3.0f, "Noooooooo!!!"),
    }},
    {"shepherd", 1, {
        Say(0, 3.0f, "I didn't sign up|to be a shepherd."),
    }},
    {"surrounding", 2, {
        Say(0, 2.0f, "What do we do?"),
        Pause(1.0f),
        Say(1, 2.0f, "Well..."),
        Say(1, 4.0f, "Surrounding them is|out of the question..."),
    }},
    {"goodstuff", 1, {
        Say(0, 3.0f, "Yeah, that's|the good stuff!"),
    }},
    {"smellsomething", 1, {
        Say(0, 2.0f, "Listen!"),
        Say(0, 3.0f, "You smell something?"),
    }},
    {"bluelight", 2, {
        Say(0, 2.0f, "See that blue light?"),
        Pause(1.0f),
        Say(1, 2.0f, "Pretty."),
        Say(0, 2.0f, "Don't walk into it."),
        Pause(1.0f),
        Say(1, 2.0f, "Why not?"),
        Say(0, 2.0f, "Just don't."),
    }},
    {"minedetector", 2, {
        Say(0, 4.0f, "Good news, soldier.|We got you some|new equipment."),
        Pause(1.0f),
        Say(1, 2.0f, "Tanks? Helicopters?"),
        Pause(1.0f),
        Say(0, 3.0f, "Even better:|a mine detector."),
        Say(0, 4.0f, "The aliens have been|planting landmines."),
        Pause(2.0f),
        Say(1, 3.0f, "How does it work?"),
        Say(0, 4.0f, "It beeps when you|get close to a mine."),
        Say(0, 3.0f, "The faster it beeps,|the closer you are."),
        Pause(1.0f),
        Say(1, 3.0f, "And when it stops|beeping?"),
        Pause(2.0f),
        Say(0, 3.0f, "Then you stepped|on it."),
        Say(0, 4.0f, "Shoot mines from|a safe distance."),
        Pause(1.0f),
        Say(1, 3.0f, "Who came up with|that rule?"),
        Say(0, 3.0f, "The last guy who|had the detector."),
        Say(0, 2.0f, "Good luck."),
    }},
    {"sucka", 1, {
        Say(0, 4.0f, "Take us to your|leader, sucka!"),
    }},
    {"behindcorners", 2, {
        Say(0, 4.0f, "They cannot see|behind corners."),
        Pause(1.5f),
        Say(1, 2.0f, "Idiots."),
    }},
    {"minedetector2", 2, {
        Say(0, 3.0f, "Is that thing|beeping?"),
        Pause(1.0f),
        Say(1, 2.0f, "Step back. Slowly."),
    }},
    {"kitty", 1, {
        Say(0, 3.0f, "Here, kitty,|kitty, kitty!"),
    }},
    {"downtown", 1, {
        Say(0, 5.0f, "Let's show those|outer space freaks|how we do things|downtown!"),
    }},
    {"crowded", 2, {
        Say(0, 3.0f, "It's a bit|crowded here"),
        Pause(1.0f),
        Say(1, 2.0f, "I'm hungry"),
    }},
    {"hqmoney1", 2, {
        Say(0, 3.0f, "We have a problem,|soldier."),
        Pause(1.0f),
        Say(1, 2.0f, "Aliens, sir?"),
        Say(0, 3.0f, "Worse. We are|out of money."),
        Pause(1.0f),
        Say(0, 4.0f, "The war budget went|to sheep protection."),
        Say(1, 2.0f, "So no pay?"),
        Pause(1.0f),
        Say(0, 3.0f, "You'll find cash|lying around out there."),
        Say(0, 3.0f, "Pick up whatever|you can carry."),
        Pause(1.0f),
        Say(1, 3.0f, "Isn't that looting,|sir?"),
        Say(0, 3.0f, "It's called|fundraising."),
        Pause(1.0f),
        Say(0, 3.0f, "Off you go, soldier.|And bring receipts."),
    }},
    {"moneyinoil", 1, {
        Say(0, 4.0f, "I knew there was some|serious money in oil."),
    }},
    {"coolname", 2, {
        Say(0, 3.0f, "What's your name,|soldier?"),
        Say(1, 3.0f, "Boom Boom, sir."),
        Pause(1.0f),
        Say(0, 2.0f, "That's not a name."),
        Pause(1.0f),
        Say(1, 3.0f, "It is now, sir."),
    }},
    {"blowaway", 2, {
        Say(0, 2.0f, "Let's go blow|those freaks!"),
        Pause(2.0f),
        Say(1, 2.0f, "Away!"),
        Say(1, 3.0f, "Let's go blow|those freaks away!"),
    }},
    {"shotguns", 1, {
        Say(0, 5.0f, "We should have|shotguns for this|kind of deal."),
    }},
    {"coveryourears", 1, {
        Say(0, 3.0f, "Cover your ears!"),
    }},
    {"yummy", 1, {
        Say(0, 3.0f, "Yummy!"),
    }},
    {"reflexes", 1, {
        Say(1, 3.0f, "It's all|in the reflexes."),
    }},
    {"somuchfun", 1, {
        Say(0, 3.0f, "Sand in my boots,|sand in my gun."),
        Say(0, 3.0f, "Isn't this|so much fun?"),
    }},
    {"great", 1, {
        Say(0, 2.0f, "Great."),
    }},
    {"onlyinvideogame", 1, {
        Say(0, 4.0f, "This can only happen|in a video game."),
    }},
    {"pacman", 1, {
        Say(0, 4.0f, "Where's pacman|when you need him?"),
    }},
    {"couldbeworse", 2, {
        Say(0, 2.0f, "What a filthy job!"),
        Pause(1.0f),
        Say(1, 2.0f, "Could be worse."),
        Pause(1.0f),
        Say(0, 2.0f, "How?"),
        Pause(2.0f),
        Say(1, 2.0f, "Could be raining..."),
    }},
    {"sawitfirst", 1, {
        Say(0, 2.0f, "Woooo!"),
        Say(0, 2.0f, "I saw it first!"),
    }},
    {"drivingnexttime", 2, {
        Say(1, 2.0f, "I'm driving."),
        Pause(1.0f),
        Say(0, 2.0f, "Maybe next time."),
    }},
    {"ifitbleeds", 1, {
        Say(0, 3.0f, "If it bleeds,|we can kill it."),
    }},
    {"wtf", 1, {
        Say(0, 3.0f, "What the..?!"),
    }},
    {"ironic", 1, {
        Pause(2.0f),
        Say(0, 6.0f, "How ironic... those|giant brains have|the most primitive AI."),
    }},
    {"nag1", 2, {
        Pause(1.0f),
        Say(0, 3.0f, "Are we there yet?"),
        Pause(2.0f),
        Say(1, 2.0f, "No."),
    }},
};

// Linear scan over dialogData in stored order, returning the first entry whose name equals the
// text byte for byte, or null. The pointer addresses an element of a const vector that is never
// resized, so it stays valid for the program's life. The table is built at static initialisation,
// so lookups belong after it.
const Dialog* FindDialog(std::string_view name)
{
    // Entries are compared one by one from the start, so lookup cost grows with the catalog's
    // size.
    for (const Dialog& dialog : dialogData) {
        // Equality is case-sensitive with no trimming; an empty name matches no entry, because
        // every stored name has text.
        if (dialog.name == name) {
            // The first match wins, so if a name were stored twice the later entry could never be
            // found.
            return &dialog;
        }
    }
    // No entry has that name; the caller gets null and must check for it before use.
    return nullptr;
}
