// The source of new recruit identities: numbers them and names them.
#pragma once

#include <cstdint>

#include "Game/Missions/RecruitIdentity.h"

struct IdentityDb {
    uint64_t nextId = 1; // raised above every stored id when the roster loads

    // {next id, a new random name, private, alive}; the next id goes up by one.
    RecruitIdentity getIdentity();
};

// The game's one source of identities.
extern IdentityDb identityDb;
