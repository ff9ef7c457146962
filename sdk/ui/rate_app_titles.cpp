/*
 * Looks up a title and its two sizes in a fixed table keyed by language code, and falls back to an
 * English row for a code the table lacks.
 */
#include "sdk/ui/rate_app_titles.h"

#include <map>

namespace zanu {
namespace {

struct Row {
    const char* text;
    float portrait = 0.08f, landscape = 0.22f;
};

const std::map<int, Row>& Rows() {
    static const std::map<int, Row> rows = {
        {0, {"Gradeer nou!"}},        {1, {"قيّم الآن!"}},         {7, {"Ohodnoťte nyní!"}},
        {14, {"Notez maintenant !"}}, {15, {"Jetzt bewerten!"}},   {16, {"Βαθμολογήστε τώρα!", 0.075f, 0.2f}},
        {20, {"Beri nilai sekarang!"}}, {21, {"Valuta ora!"}},     {22, {"今すぐ評価！", 0.07f, 0.18f}},
        {23, {"지금 평가하기!"}},      {26, {"Vurder nå!"}},        {27, {"Oceń teraz!"}},
        {28, {"Avalie agora!"}},      {30, {"Оцените сейчас!"}},   {34, {"¡Valora ahora!"}},
        {36, {"ให้คะแนนเลย!"}},        {37, {"Şimdi değerlendir!"}}, {38, {"Оцініть зараз!"}},
        {40, {"立即评分！"}},          {41, {"立即評分！"}},
    };
    return rows;
}

} // namespace

RateAppTitle RateAppTitle::GetTitleSize(int _language, bool _isPortrait) {
    auto it = Rows().find(_language);
    // The fallback is built here and never stored, so HasOwnRow and OwnRowCount do not count it.
    const Row row = it != Rows().end() ? it->second : Row{"Rate now!"};
    return {row.text, _isPortrait ? row.portrait : row.landscape};
}

bool RateAppTitle::HasOwnRow(int _language) { return Rows().count(_language) > 0; }
int RateAppTitle::OwnRowCount() { return static_cast<int>(Rows().size()); }

} // namespace zanu
