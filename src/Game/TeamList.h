// The team list: the player's recruits, their squad colours and leaders.
// Squads are chains: every recruit but the leader follows the one ahead of
// it and takes its colour.
//
// The list reads two members of its recruits: `teamColor` (TeamColor) and
// `leader` (a pointer to the recruit followed, null for none). It is written
// once for any recruit type with those members; the game's list is TeamList.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class Recruit;

enum class TeamColor : uint8_t {
    None = 0,
    Color1 = 1,
    Color2 = 2,
    Color3 = 3,
    Color4 = 4,
    Color5 = 5,
    Color6 = 6,
};

template <typename RecruitType>
class TeamListOf {
public:
    std::vector<RecruitType*> recruits;  // in the order added; not owned

    void addRecruit(RecruitType* recruit) { recruits.push_back(recruit); }

    void removeRecruit(RecruitType* recruit)
    {
        const auto it = std::find(recruits.begin(), recruits.end(), recruit);
        if (it != recruits.end()) {
            recruits.erase(it);
        }
    }

    // The wished colour when no other recruit has it, else the first free
    // one; None when all six are taken.
    TeamColor getUnusedColor(const RecruitType* self, TeamColor wished) const
    {
        bool taken[7] = {};
        for (const RecruitType* recruit : recruits) {
            const auto c = static_cast<uint8_t>(recruit->teamColor);
            if (recruit != self && c < 7) {
                taken[c] = true;
            }
        }
        const auto w = static_cast<uint8_t>(wished);
        if (w >= 1 && w <= 6 && !taken[w]) {
            return wished;
        }
        for (uint8_t c = 1; c <= 6; ++c) {
            if (!taken[c]) {
                return static_cast<TeamColor>(c);
            }
        }
        return TeamColor::None;
    }

    // The first listed recruit of the colour that follows no one.
    RecruitType* getLeader(TeamColor color) const
    {
        for (RecruitType* recruit : recruits) {
            if (recruit->teamColor == color && !recruit->leader) {
                return recruit;
            }
        }
        return nullptr;
    }

    // Walks up the chain from the recruit's leader and returns the first
    // recruit that satisfies the predicate, or null. A chain that loops back
    // on itself ends at the first recruit met twice.
    template <typename Predicate>
    RecruitType* findInLeaderChain(const RecruitType* recruit, Predicate predicate) const
    {
        std::vector<const RecruitType*> seen;
        for (RecruitType* r = recruit ? recruit->leader : nullptr; r; r = r->leader) {
            if (std::find(seen.begin(), seen.end(), r) != seen.end()) {
                return nullptr;
            }
            seen.push_back(r);
            if (predicate(*r)) {
                return r;
            }
        }
        return nullptr;
    }

    // The tail of the chain behind the recruit: from it, as long as some
    // listed recruit follows the current one, on to the first such. A chain
    // that loops back on itself ends before the first recruit met twice.
    RecruitType* getLastInTeam(RecruitType* recruit) const
    {
        std::vector<const RecruitType*> seen;
        RecruitType* current = recruit;
        while (current) {
            seen.push_back(current);
            RecruitType* next = firstFollowerOf(current);
            if (!next || std::find(seen.begin(), seen.end(), next) != seen.end()) {
                break;
            }
            current = next;
        }
        return current;
    }

private:
    RecruitType* firstFollowerOf(const RecruitType* leader) const
    {
        for (RecruitType* recruit : recruits) {
            if (recruit->leader == leader) {
                return recruit;
            }
        }
        return nullptr;
    }
};

using TeamList = TeamListOf<Recruit>;
