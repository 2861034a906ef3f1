#include "TrainerApplication.h"

#include "platform/ProgramIdentity.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// glibc raises its threshold for serving a block from its own mapping each time such a block is
// freed, so once the start's large temporary pictures are gone, later pictures of that size come
// from the heap, which keeps their pages after they are freed. A fixed threshold keeps every
// picture in a mapping of its own, given back whole when the picture goes.
int& keepLargeBlocksInTheirOwnMappings(int& argc) {
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
    return argc;
}

} // namespace

TrainerApplication::TrainerApplication(int& argc, char** argv)
    : QApplication(keepLargeBlocksInTheirOwnMappings(argc), argv) {
    platform::ProgramIdentity::nameTheApplication();
}
