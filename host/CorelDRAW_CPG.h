#pragma once
#include "host/HostApplication.h"
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/vgcore/IVGAppPlugin.h"

// The plug-in framework class: implements the host's plug-in interface on a plain reference count
// (every host call comes on the host's user-interface thread), keeps the host application, and
// turns the host's calls into six events that a derived class binds.
class CorelDRAW_CPG : public ObjectClass<CorelDRAW_CPG>, public IVGAppPlugin {
public:
  static constexpr std::u16string_view ClassName = u"CorelDRAW_CPG";
  static auto Members() { return MemberList(Field(&CorelDRAW_CPG::Application, fields::CopyOnly)); }

  using CommandHandlerEvent = EventBinding<const WideText&>;
  using PlainEvent = EventBinding<>;

  CorelDRAW_CPG();
  CorelDRAW_CPG(const CorelDRAW_CPG&) = delete;
  CorelDRAW_CPG& operator=(const CorelDRAW_CPG&) = delete;

  // IUnknown and IDispatch.
  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetTypeInfoCount(uint32_t* count) override;
  HRESULT GetTypeInfo(uint32_t index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, uint32_t* argError) override;
  // IVGAppPlugin.
  HRESULT OnLoad(IVGApplication* application) override { return OnHostLoad(application); }
  HRESULT StartSession() override { return OnHostSessionStart(); }
  HRESULT StopSession() override { return OnHostSessionStop(); }
  HRESULT OnUnload() override { return OnHostUnload(); }

  HRESULT OnHostLoad(IVGApplication* application);
  HRESULT OnHostSessionStart();
  HRESULT OnHostSessionStop();
  HRESULT OnHostUnload();

  int FireCommandState(const WideText& commandId) { return CommandStateEvent.Fire(this, commandId); }
  int FireCommand(const WideText& commandId) { return CommandEvent.Fire(this, commandId); }

  IVGAppPlugin* PluginInterface() { return this; }
  // Cancels the application-event subscription held in EventCookie, if any; once cancelled the
  // cookie is 0, which names no subscription. Raises HostCallError when the host refuses, and
  // the subscription and its cookie are then kept.
  void CancelSubscription();

  // The framework's process-wide reference to the host application, set at load and emptied at
  // unload and by every construction of this class.
  static HostApplication SharedApplication;

  int32_t EventCookie = 0;
  int32_t RefCount = 1;
  HostApplication Application;
  CommandHandlerEvent CommandStateEvent;
  CommandHandlerEvent CommandEvent;
  PlainEvent LoadEvent;
  PlainEvent SessionStartEvent;
  PlainEvent UnloadEvent;
  PlainEvent SessionStopEvent;

private:
  HRESULT NotImplemented() { return E_NOTIMPL; }
  void AnswerCommandState(DISPPARAMS& params);
};

// The framework's holder of one interface pointer, offered as a member type to plug-in classes.
class Vantle_COM : public ObjectClass<Vantle_COM> {
public:
  static constexpr std::u16string_view ClassName = u"Vantle_COM";
  static auto Members() { return MemberList(Field(&Vantle_COM::Pointer, fields::CopyOnly)); }
  void Reset() override {
    ObjectBase::Reset();
    Pointer.Reset();
  }
  ComPtr<IUnknown> Pointer;
};
