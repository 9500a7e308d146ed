// The platform layer of the Windows build. The OLE Automation strings and the COM task
// allocator are the system's own (OleAut32, Ole32); what is left here is the reading of
// narrow answers, which Windows does in the ANSI code page of the calling thread.

#include "OleAutomation.h"
#include "PlatformLayer.h"

namespace Kestrava {
namespace Platform {

int narrowToWide(const char* text, OLECHAR* out, int capacity) {
    return MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, out, capacity);
}

}  // namespace Platform
}  // namespace Kestrava
