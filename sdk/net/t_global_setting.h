#pragma once
// "G" of the init reply: session period, own-ad domains and own-ad layout sizes.
#include <string>

namespace zanu {

struct TGlobalSetting {
    int SessionPeriod = 0;
    std::string RD; ///< click domain
    std::string P;  ///< image domain
    std::string V;  ///< video domain
    float Banner_IO_Screen_H = 0, Banner_IO_Screen_W = 0, Banner_Icon_H = 0, Banner_Screen_H = 0,
          Banner_Screen_W = 0;
    float Inter_Icon_H = 0, Inter_Screen_H = 0, Inter_Screen_W = 0;
};

} // namespace zanu
