#pragma once
// Status and value-type numbers of the host programming interface, and the
// small value types it passes (points and entity names).
#include <cstdint>

// Statuses answered by host calls.
constexpr int RTNORM = 5100;
constexpr int RTNONE = 5000;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005;

// Value types of result buffers.
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;
constexpr int RTLE = 5017;
constexpr int RTNIL = 5019;
constexpr int RTDXF0 = 5020;
constexpr int RTT = 5021;

// What a function invoked by name gives back to the host.
constexpr int RSRSLT = 1;
constexpr int RSERR = 3;

// Messages of the module entry point.
namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

typedef double ads_real;
typedef ads_real ads_point[3];
// An entity name: [0] the entity's number in its drawing, [1] the drawing's.
// A selection set is named the same way, with [1] = 0.
typedef int64_t ads_name[2];
typedef int64_t* ads_namep;

inline void ads_name_set(const ads_name a, ads_name b) {
    b[0] = a[0];
    b[1] = a[1];
}
inline void ads_name_clear(ads_name a) { a[0] = a[1] = 0; }
inline bool ads_name_nil(const ads_name a) { return a[0] == 0 && a[1] == 0; }
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
