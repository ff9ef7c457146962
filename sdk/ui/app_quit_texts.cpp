/*
 * Holds the app-quit dialog's texts and picks a set by language code. For looks the code up in the
 * table that Rows builds and falls back to kEnglish when there is no entry, so a caller gets a
 * full set of four texts for any int. HasOwnRow and OwnRowCount read the same table, which leaves
 * English out of both. The table and the fallback are constant.
 */
#include "sdk/ui/app_quit_texts.h"

#include <map>

namespace zanu {
namespace {

// The strings fill AppQuitTexts by position: title, question, quit, proceed. All four have the
// same type, so swapped texts would still compile and label the wrong button. The rows below use
// the same order.
const AppQuitTexts kEnglish{"Exit the game.", "Are you sure you want to quit ?", "Exit", "Continue"};

// The function-local static is built once, on the first call, and C++ makes that initialization
// thread-safe.
const std::map<int, AppQuitTexts>& Rows() {
    // The keys have gaps, for example 2, 10 and 12. Keep each key unique: std::map silently drops
    // a second entry with the same key.
    static const std::map<int, AppQuitTexts> rows = {
        {0, {"Verlaat die speletjie.", "Is jy seker jy wil ophou?", "Verlaat", "Gaan voort"}},
        {1, {"الخروج من اللعبة.", "هل أنت متأكد أنك تريد الخروج؟", "خروج", "متابعة"}},
        {3, {"Выйсці з гульні.", "Вы ўпэўнены, што хочаце выйсці?", "Выйсці", "Працягнуць"}},
        {4, {"Изход от играта.", "Сигурни ли сте, че искате да излезете?", "Изход", "Продължи"}},
        {7, {"Ukončit hru.", "Opravdu chcete hru ukončit?", "Ukončit", "Pokračovat"}},
        {8, {"Afslut spillet.", "Er du sikker på, at du vil afslutte?", "Afslut", "Fortsæt"}},
        {9, {"Het spel verlaten.", "Weet je zeker dat je wilt stoppen?", "Stoppen", "Doorgaan"}},
        {11, {"Välju mängust.", "Kas oled kindel, et soovid väljuda?", "Välju", "Jätka"}},
        {13, {"Poistu pelistä.", "Haluatko varmasti lopettaa?", "Poistu", "Jatka"}},
        {14, {"Quitter le jeu.", "Voulez-vous vraiment quitter ?", "Quitter", "Continuer"}},
        {15, {"Spiel beenden.", "Möchtest du das Spiel wirklich beenden?", "Beenden", "Weiter"}},
        {16, {"Έξοδος από το παιχνίδι.", "Θέλετε σίγουρα να βγείτε;", "Έξοδος", "Συνέχεια"}},
        {17, {"יציאה מהמשחק.", "האם אתה בטוח שברצונך לצאת?", "יציאה", "המשך"}},
        {18, {"Kilépés a játékból.", "Biztosan ki szeretnél lépni?", "Kilépés", "Folytatás"}},
        {20, {"Keluar dari permainan.", "Apakah Anda yakin ingin keluar?", "Keluar", "Lanjutkan"}},
        {21, {"Esci dal gioco.", "Sei sicuro di voler uscire?", "Esci", "Continua"}},
        {22, {"ゲームを終了します。", "本当に終了しますか？", "終了", "続ける"}},
        {23, {"게임 종료.", "정말 종료하시겠습니까?", "종료", "계속"}},
        {24, {"Iziet no spēles.", "Vai tiešām vēlaties iziet?", "Iziet", "Turpināt"}},
        {26, {"Avslutt spillet.", "Er du sikker på at du vil avslutte?", "Avslutt", "Fortsett"}},
        {27, {"Wyjście z gry.", "Czy na pewno chcesz wyjść?", "Wyjdź", "Kontynuuj"}},
        {28, {"Sair do jogo.", "Tem certeza de que deseja sair?", "Sair", "Continuar"}},
        {29, {"Ieșire din joc.", "Sigur doriți să ieșiți?", "Ieșire", "Continuă"}},
        {30, {"Выход из игры.", "Вы уверены, что хотите выйти?", "Выйти", "Продолжить"}},
        {32, {"Ukončiť hru.", "Naozaj chcete hru ukončiť?", "Ukončiť", "Pokračovať"}},
        {33, {"Izhod iz igre.", "Ali ste prepričani, da želite končati?", "Izhod", "Nadaljuj"}},
        {34, {"Salir del juego.", "¿Seguro que quieres salir?", "Salir", "Continuar"}},
        {35, {"Avsluta spelet.", "Är du säker på att du vill avsluta?", "Avsluta", "Fortsätt"}},
        {36, {"ออกจากเกม", "คุณแน่ใจหรือไม่ว่าต้องการออก?", "ออก", "เล่นต่อ"}},
        {37, {"Oyundan çık.", "Çıkmak istediğinizden emin misiniz?", "Çık", "Devam et"}},
        {38, {"Вихід із гри.", "Ви впевнені, що хочете вийти?", "Вийти", "Продовжити"}},
        {39, {"Thoát trò chơi.", "Bạn có chắc muốn thoát không?", "Thoát", "Tiếp tục"}},
        {40, {"退出游戏。", "确定要退出吗？", "退出", "继续"}},
        {41, {"退出遊戲。", "確定要退出嗎？", "退出", "繼續"}},
    };
    return rows;
}

} // namespace

// Code 15 finds the German row, while 10, -1 or 99 find nothing and give kEnglish. The reference
// points to static storage, so it does not expire between calls.
const AppQuitTexts& AppQuitTexts::For(int _systemLanguage) {
    auto it = Rows().find(_systemLanguage);
    return it != Rows().end() ? it->second : kEnglish;
}

bool AppQuitTexts::HasOwnRow(int _systemLanguage) { return Rows().count(_systemLanguage) > 0; }
int AppQuitTexts::OwnRowCount() { return static_cast<int>(Rows().size()); }

} // namespace zanu
