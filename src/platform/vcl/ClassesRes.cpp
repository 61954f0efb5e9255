/*
 * Finds a stored form among the program's own resources and has TReader build it into the given
 * root.
 */
#include "platform/vcl/Classes.h"

#include <windows.h>

void ReadComponentRes(const Text& ResourceName, TComponent* Root) {
    HMODULE Module = GetModuleHandleA(nullptr);
    HRSRC Info = FindResourceA(Module, ResourceName.c_str(), RT_RCDATA);
    HGLOBAL Data = Info ? LoadResource(Module, Info) : nullptr;
    const char* Bytes = Data ? static_cast<const char*>(LockResource(Data)) : nullptr;
    if (!Bytes)
        throw EResNotFound(Format("Resource %s not found", {ResourceName}));
    // Resource data has no terminator, so its length is passed explicitly.
    const Text Source(Bytes, SizeofResource(Module, Info));
    TReader(Root).ReadRootComponent(ParseDfm(Source));
}
