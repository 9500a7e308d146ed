#pragma once

// A spy on the COM task allocator (IMallocSpy): while it is registered it records the
// blocks that CoTaskMemAlloc hands out and that CoTaskMemFree releases, and, when asked
// to, makes every allocation fail (a spy whose PreAlloc returns 0 fails the request).

#include <objbase.h>

#include <vector>

namespace KestravaTest {

class TMallocSpy : public IMallocSpy {
public:
    explicit TMallocSpy(bool failAllocations) : m_failAllocations(failAllocations) {
        m_registered = CoRegisterMallocSpy(this) == S_OK;
    }
    virtual ~TMallocSpy() {
        if (m_registered) {
            CoRevokeMallocSpy();
        }
    }
    TMallocSpy(const TMallocSpy&) = delete;
    TMallocSpy& operator=(const TMallocSpy&) = delete;

    bool isRegistered() const { return m_registered; }
    const std::vector<void*>& allocated() const { return m_allocated; }
    const std::vector<void*>& freed() const { return m_freed; }

    // The spy lives on the test's stack: the reference count is not used.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IMallocSpy))) {
            *object = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return m_failAllocations ? 0 : size; }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
        if (actual != nullptr) {
            m_allocated.push_back(actual);
        }
        return actual;
    }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override {
        m_freed.push_back(request);
        return request;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** actual, BOOL) override {
        *actual = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    bool m_failAllocations;
    bool m_registered = false;
    std::vector<void*> m_allocated;
    std::vector<void*> m_freed;
};

}  // namespace KestravaTest
