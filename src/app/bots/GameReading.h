#pragma once
// What a balance run records of the game at one moment, read from the save records (read only: the
// bot that plays never sees these numbers, only the screen).

namespace Engine {
class Scene;
}

namespace Bots {

struct GameReading {
    double walletLog10 = 0;    // log10 of the wallet: compares across tiers
    double maxMoneyLog10 = 0;  // log10 of the highest money
    int hangarsBought = 0;
    int hangarsBuilt = 0;
    int tanks = 0;
    int tankUpgradeLevels = 0;  // money, reload and spread levels of every tank, summed
    int targetTypes = 0;        // types owned, summed over the hangars
    int destroyedTargets = 0;
};

/// False before the game's records are loaded.
bool ReadGame(Engine::Scene& scene, GameReading& reading);

/// log10 of mantissa × 1000^tier (minus infinity for 0).
double MoneyLog10(double mantissa, int tier);

}  // namespace Bots
