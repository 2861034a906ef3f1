#include "platform/QtHttpClient.h"

// The entry of the network module: the machine's network client through Qt Network.
extern "C" Q_DECL_EXPORT platform::HttpClient* morselightMakeHttpClient() {
    return new platform::QtHttpClient();
}
