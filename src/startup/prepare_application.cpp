#include "startup/prepare_application.h"

#include "platform/desktop_identity.h"
#include "platform/fonts.h"
#include "platform/translation.h"
#include "startup/card_folder.h"

#include <malloc.h>

namespace {

// Buffers the size of a card file (its bytes, its text, its marks, its cards) are mapped apart
// and given back to the system when freed. Left to itself, glibc raises the size from which it
// maps to that of each such buffer freed, and the next ones come from the heap of the thread
// that asks for them, where their pages stay taken after they are freed: the card file is read
// on a thread of its own, and at 32,768 cards that held 4 MiB more at the start-up's peak.
void mapLargeBuffersApart() {
#if defined(M_MMAP_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
}

} // namespace

void prepareApplication() {
    mapLargeBuffersApart();
    presentToDesktop();
    installToolkitTranslation();
    installFontSubstitutions();
    prepareCardFolder(installedSamplesFolder(), userDataFolder());
}
