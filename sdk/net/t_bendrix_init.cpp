/*
 * Turns the init reply into stored settings in two stages: Read fills a record without touching
 * the database, and Apply pushes that record to the database and to the two static size delegates.
 * Parse chains both. The delegates must be set before a reply is applied, because the sizes are
 * handed over at that moment and not kept for a later listener.
 */
#include "sdk/net/t_bendrix_init.h"

#include "sdk/core/i_db_local.h"
#include "sdk/net/json_fields.h"

namespace zanu {

TBendrix_Init::DL_OnBannerSizes TBendrix_Init::mDL_onBannerSizes;
TBendrix_Init::DL_OnInterstitialSizes TBendrix_Init::mDL_onInterstitialSizes;

bool TBendrix_Init::Read(const std::string& _json, TBendrix_Init& out, std::string& error) {
    using json_fields::Read;
    try {
        // Created before the field reads and asked after them: the check on "E" below depends on
        // what was noted in between.
        json_fields::LenientFields lenient("TBendrix_Init");
        const auto j = json_fields::ParseObject(_json);
        TBendrix_Init r;
        const auto& g = json_fields::Object(j, "G");
        Read(g, "SessionPeriod", r.G.SessionPeriod);
        Read(g, "RD", r.G.RD);
        Read(g, "P", r.G.P);
        Read(g, "V", r.G.V);
        Read(g, "Banner_IO_Screen_H", r.G.Banner_IO_Screen_H);
        Read(g, "Banner_IO_Screen_W", r.G.Banner_IO_Screen_W);
        Read(g, "Banner_Icon_H", r.G.Banner_Icon_H);
        Read(g, "Banner_Screen_H", r.G.Banner_Screen_H);
        Read(g, "Banner_Screen_W", r.G.Banner_Screen_W);
        Read(g, "Inter_Icon_H", r.G.Inter_Icon_H);
        Read(g, "Inter_Screen_H", r.G.Inter_Screen_H);
        Read(g, "Inter_Screen_W", r.G.Inter_Screen_W);
        const auto& reward = json_fields::Object(j, "R");
        Read(reward, "I", r.R.I);
        Read(reward, "D", r.R.D);
        Read(reward, "S", r.R.S);
        Read(reward, "N", r.R.N);
        const auto& rate = json_fields::Object(j, "A");
        Read(rate, "N", r.A.N);
        Read(rate, "Q", r.A.Q);
        Read(rate, "R", r.A.R);
        Read(j, "E", r.E);
        // An error field that cannot be read still says the service had trouble: apply nothing.
        if (lenient.Noted("\"E\"")) r.E = "(unreadable error field)";
        lenient.Report();
        // Assigned only after every read has finished, so a reply that throws halfway leaves the
        // caller's record as it was.
        out = std::move(r);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool TBendrix_Init::Parse(const std::string& _json, IdbLocal& db) {
    TBendrix_Init r;
    std::string error;
    // True means the text was readable, not that settings changed: a reply with "E" set also
    // returns true, though Apply then stores nothing.
    if (!Read(_json, r, error)) return false;
    r.Apply(db);
    return true;
}

void TBendrix_Init::Apply(IdbLocal& db) const {
    if (!E.empty()) return;
    R.Apply(db);
    // Written whatever its value, 0 included, whereas an empty domain below keeps the one already
    // stored.
    db._sessionPeriod(G.SessionPeriod);
    if (!G.RD.empty()) db._domenUrlClick(G.RD);
    if (!G.P.empty()) db._domenUrlImage(G.P);
    if (!G.V.empty()) db._domenUrlVideo(G.V);
    if (mDL_onBannerSizes)
        mDL_onBannerSizes(G.Banner_IO_Screen_H, G.Banner_IO_Screen_W, G.Banner_Icon_H, G.Banner_Screen_H,
                          G.Banner_Screen_W);
    if (mDL_onInterstitialSizes) mDL_onInterstitialSizes(G.Inter_Icon_H, G.Inter_Screen_H, G.Inter_Screen_W);
}

} // namespace zanu
