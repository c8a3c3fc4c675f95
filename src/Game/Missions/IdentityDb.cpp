/*
 * Hands out recruit identities, each with the next number and a random name.
 */
#include "Game/Missions/IdentityDb.h"

#include "Data/RecruitNames.h"

IdentityDb identityDb;

RecruitIdentity IdentityDb::getIdentity()
{
    RecruitIdentity identity;
    identity.id = nextId++;
    identity.name = GenerateRecruitName();
    return identity;
}
