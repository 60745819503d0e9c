// Small stand-ins for the host's client and the few objects it hands out, for frame tests
// that need to see exactly which host operations the plug-in calls. Every object is owned by
// the test and lives on the stack; reference counts are only recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/Client.h"
#include "host/Pcb.h"
#include "host/Sch.h"
#include "platform/Platform.h"
#include "support/doubles/CountedDouble.h"

namespace tessaro::test {

// Fields are public so a test can set the name, kind and flags before the plug-in runs and read
// `modified` back afterwards.
class FakeDocument : public Counted<host::IServerDocument> {
  public:
    FakeDocument(std::string fileName, std::string kind)
        : fileName(std::move(fileName)), kind(std::move(kind)) {}
    std::u16string FileName() override { return platform::Widen(fileName); }
    std::u16string Kind() override {
        // With failKind set, Kind throws the same HostError the host raises, so a test can check
        // how the caller copes with a failing host call.
        if (failKind) throw host::HostError(host::E_FAIL, "IServerDocument.Kind");
        return platform::Widen(kind);
    }
    bool Modified() override { return modified; }
    // Only stores the flag; Modified returns whatever was last set, starting from false.
    void SetModified(bool value) override { modified = value; }

    std::string fileName;
    std::string kind;
    bool modified = false;
    bool failKind = false;
};

// The view does not own its document; the test keeps both alive for as long as the view is used.
class FakeView : public Counted<host::IServerDocumentView> {
  public:
    explicit FakeView(FakeDocument* document) : document(document) {}
    host::IServerDocument* OwnerDocument() override { return document; }
    // Counts calls so a test can require exactly one status bar refresh, or none.
    void UpdateStatusBar() override { ++statusRefreshes; }

    FakeDocument* document;
    int statusRefreshes = 0;
};

class FakeSchDocument : public Counted<host::ISch_Document> {
  public:
    std::u16string FullPath() override { return u"C:\\Design\\Sheet1.sch"; }
    // Every request is recorded in askedKinds in call order. Only a set equal to the
    // component-only set returns `components`; any other set, including one that also holds
    // components, returns 0.
    int ContextObjectCount(host::SchObjectSet kinds) override {
        askedKinds.push_back(kinds);
        return kinds == host::MkSchSet(host::eSchComponent) ? components : 0;
    }
    host::ISch_Object* ContextObject(host::SchObjectSet, int) override { return nullptr; }

    int components = 0;
    std::vector<host::SchObjectSet> askedKinds;
};

class FakeSchServer : public Counted<host::ISch_ServerInterface> {
  public:
    // Null until the test points it at a document, which lets a test cover the case of no current
    // schematic.
    host::ISch_Document* GetCurrentSchDocument() override { return current; }
    FakeSchDocument* current = nullptr;
};

// The defaulted equality lets a test compare the whole statuses vector in one EXPECT_EQ.
struct StatusCall {
    int code;
    std::string text;
    friend bool operator==(const StatusCall&, const StatusCall&) = default;
};

class FakeClient : public Counted<host::IClient> {
  public:
    std::uintptr_t GetMainWindowHandle() override { return mainWindow; }
    host::IServerDocumentView* GetCurrentView() override { return currentView; }
    host::IServerDocument* GetDocumentByPath(const std::u16string&) override { return nullptr; }
    bool StartServer(const std::u16string& kind) override {
        // The kind is recorded before the failure check, so a start that throws still appears in
        // startedServers.
        startedServers.push_back(platform::Narrow(kind));
        if (failStartServer) throw host::HostError(host::E_FAIL, "IClient.StartServer");
        return true;
    }
    host::ISch_ServerInterface* GetSchServer() override { return schServer; }
    host::IPCB_ServerInterface* GetPCBServer() override { return nullptr; }
    // Each call is appended as its code and narrowed text, in call order.
    void UpdateStatus(int code, const std::u16string& text) override {
        statuses.push_back({code, platform::Narrow(text)});
    }
    host::IOptionStore* GetOptionStore() override { return nullptr; }

    // Returned unchanged by GetMainWindowHandle, so a test can check that the plug-in passes this
    // exact handle on.
    std::uintptr_t mainWindow = 0x5150;
    host::IServerDocumentView* currentView = nullptr;
    FakeSchServer* schServer = nullptr;
    bool failStartServer = false;
    std::vector<std::string> startedServers;
    std::vector<StatusCall> statuses;
};

}  // namespace tessaro::test
