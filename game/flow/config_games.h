#pragma once
// The car being played with, and the last car chosen (kept across runs).
namespace game {

class ConfigGames {
public:
    static int selectedCarID;
    /// Loads "prevPlayCarID" once (default 1).
    static int PrevPlayCarID();
    /// Stores "prevPlayCarID" and saves at once.
    static void PrevPlayCarID(int value);
    /// Forgets the loaded value (a new run, or a test).
    static void Reset();

private:
    static void Init();
    static bool isInit;
    static int prevPlayCarID;
};

} // namespace game
