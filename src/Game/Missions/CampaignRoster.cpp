/*
 * Keeps the campaign's recruit identities from mission to mission. assign hands out copies of the
 * n identities at the end of the rank order and records their ids. recordLosses then marks those
 * ids dead unless they survived, update copies back changed ranks and dead flags, and removeDead
 * drops the dead. Because recordLosses only looks at the ids of the latest assign, it has to
 * follow the assign of the same mission. takeInStored merges a roster loaded later, renumbering
 * ids that clash.
 */
#include "Game/Missions/CampaignRoster.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

CampaignRoster campaignRoster;

namespace {

// A new identity is redrawn at most this often when its surname is taken.
constexpr int MaxRedraws = 20;

// The part of the name after its last space; the whole name without one.
std::string_view Surname(std::string_view name)
{
    // For example, "Ann Lee" gives "Lee" and "Lee" gives "Lee", while a name ending in a space
    // gives an empty surname.
    const size_t space = name.rfind(' ');
    return space == std::string_view::npos ? name : name.substr(space + 1);
}

bool SurnameTaken(const std::vector<RecruitIdentity>& roster, std::string_view surname)
{
    return std::any_of(roster.begin(), roster.end(), [surname](const RecruitIdentity& other) {
        return Surname(other.name) == surname;
    });
}

// A new identity whose surname nobody in the roster has, unless every
// redraw clashes, in which case the last one drawn is taken anyway.
RecruitIdentity DrawNewcomer(const std::vector<RecruitIdentity>& roster, IdentityDb& source)
{
    RecruitIdentity identity = source.getIdentity();
    // There are at most 21 draws in all. Each one is checked against the whole roster, including
    // newcomers already added by this assign.
    for (int redraw = 0; redraw < MaxRedraws && SurnameTaken(roster, Surname(identity.name)); ++redraw)
        identity = source.getIdentity();
    return identity;
}

bool Contains(const std::vector<uint64_t>& ids, uint64_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

std::vector<RecruitIdentity> CampaignRoster::assign(int n, IdentityDb& source)
{
    // Ascending and stable, so identities of equal rank keep their roster order, and the later
    // ones among them are handed out first.
    std::stable_sort(identities.begin(), identities.end(),
                     [](const RecruitIdentity& a, const RecruitIdentity& b) { return a.rank < b.rank; });

    // A negative n counts as 0, which gives an empty result and clears assigned.
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    while (identities.size() < count)
        identities.push_back(DrawNewcomer(identities, source));

    // For example, ranks [1,3,2] with n = 2 sort to [1,2,3] and hand out ranks 2 and 3. Newcomers
    // are only added when the roster is too short, and then the whole roster is handed out. The
    // result holds copies, and changes come back through update.
    std::vector<RecruitIdentity> result(identities.end() - static_cast<std::ptrdiff_t>(count),
                                        identities.end());
    assigned.clear();
    for (const RecruitIdentity& identity : result)
        assigned.push_back(identity.id);
    return result;
}

void CampaignRoster::recordLosses(const std::vector<uint64_t>& survivors)
{
    for (const uint64_t id : assigned) {
        if (Contains(survivors, id))
            continue;
        // Every identity carrying the lost id is marked dead, not only the first.
        for (RecruitIdentity& identity : identities) {
            if (identity.id == id)
                identity.dead = true;
        }
    }
}

void CampaignRoster::update(const RecruitIdentity& changed)
{
    const auto found = std::find_if(identities.begin(), identities.end(),
                                    [&changed](const RecruitIdentity& identity) { return identity.id == changed.id; });
    // An id that is not in the roster is ignored.
    if (found == identities.end())
        return;
    found->rank = changed.rank;
    found->dead = changed.dead;
}

void CampaignRoster::removeDead()
{
    std::erase_if(identities, [](const RecruitIdentity& identity) { return identity.dead; });
}

void CampaignRoster::takeInStored(std::vector<RecruitIdentity> stored, IdentityDb& identities)
{
    std::unordered_set<uint64_t> storedIds;
    for (const RecruitIdentity& identity : stored)
        storedIds.insert(identity.id);
    for (RecruitIdentity& identity : this->identities) {
        // The post-increment gives each clashing identity its own new id.
        if (storedIds.count(identity.id))
            identity.id = identities.nextId++;
        // This run's identities are appended after the stored ones in their own order, and the
        // result replaces the roster.
        stored.push_back(std::move(identity));
    }
    this->identities = std::move(stored);
}
