#include "Game/Game.h"

Game game;
