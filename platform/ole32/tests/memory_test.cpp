#include <gtest/gtest.h>

#include "com/object.h"
#include "win32.h"

namespace {

// An object that only counts its references, standing for whoever owns a medium.
class Owner : public vyx::com::Object<Owner, IUnknown> {};

}  // namespace

TEST(StorageMedium, ReleaseFreesGlobalMemoryOrLeavesItToItsOwner) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL memory = medium.hGlobal;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(GlobalSize(memory), 0u);  // freed
    EXPECT_EQ(medium.hGlobal, nullptr);

    auto* owner = new Owner;
    owner->AddRef();
    owner->AddRef();
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = memory = GlobalAlloc(GMEM_MOVEABLE, 8);
    medium.pUnkForRelease = owner;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(GlobalSize(memory), 8u);  // the owner's to free
    EXPECT_EQ(owner->Release(), 0u);    // the medium gave back its reference
    GlobalFree(memory);
    ReleaseStgMedium(nullptr);
}

TEST(TaskMemory, AllocatesAndFrees) {
    void* block = CoTaskMemAlloc(0);
    EXPECT_NE(block, nullptr);
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
}
