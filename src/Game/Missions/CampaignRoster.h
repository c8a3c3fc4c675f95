// The recruits who serve in a campaign, kept between missions until they die.
#pragma once

#include <cstdint>
#include <vector>

#include "Game/Missions/IdentityDb.h"
#include "Game/Missions/RecruitIdentity.h"

struct CampaignRoster {
    std::vector<RecruitIdentity> identities; // in roster order
    std::vector<uint64_t> assigned;          // ids handed out by the last assign, in that order

    // Copies of n identities for a level's recruits: the roster is sorted by
    // rank (stably), topped up with new identities whose surnames differ from
    // those present, and its last n are handed out.
    std::vector<RecruitIdentity> assign(int n, IdentityDb& identities = identityDb);

    // Marks every assigned identity whose id is not among the survivors dead.
    void recordLosses(const std::vector<uint64_t>& survivors);

    // Copies rank and dead flag into the first identity with the same id.
    void update(const RecruitIdentity& identity);

    // Erases the dead identities; the others keep their order.
    void removeDead();
    // Puts the stored identities, loaded late, before this run's own; one of
    // this run's whose id is stored already gets the next id of identities,
    // which the load has raised above every stored id.
    void takeInStored(std::vector<RecruitIdentity> stored, IdentityDb& identities = identityDb);
};

// The roster of the campaign being played.
extern CampaignRoster campaignRoster;
