/*
 * Keeps a report's sections, printer, paper size and title, and exports the sections as a PDF
 * while telling listeners how it goes. A definition, either the initial one or one loaded from a
 * file, sets the starting state, and callers then add sections and adjust the paper. ExportDirect
 * wraps the work in its begin and end events, and Export draws and writes, with hooks that turn
 * drawing steps into events.
 */
#include "platform/report/ReportObject.h"
#include <array>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/core/Memory.h"
#include "platform/framework/windows/ShellOpen.h"
#include "platform/base/TextCodec.h"

namespace {
// The ids count on from 1, up to 10 for UserObjectId, so a new name belongs at the end if the
// others are to keep theirs.
enum : DISPID { LoadFromFileId = 1, ExportDirectId, ReportHeaderId, PrinterId, InsertReportHeaderId,
                DesignPaperLengthId, DesignPaperWidthId, ReportHeaderCountId, TitleId, UserObjectId };

VARIANT IntegerValue(int32_t value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

// The string is allocated here, so the caller has to clear the value after use.
VARIANT TextValue(std::u16string_view text) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = BstrFromText(text);
  return v;
}
}  // namespace

std::span<const DispatchMember<ReportObject>> ReportObject::DispatchMembers() {
  using C = ReportObject;
  // A Variable entry covers both get and put, while Printer and the two paper sizes take two
  // entries each, which makes 13 entries for 10 ids.
  static constexpr std::array<DispatchMember<C>, 13> members = {{
      {Method(u"LoadFromFile", LoadFromFileId, VT_BOOL, {Param(VT_BSTR)}), &C::LoadFromFile},
      {Method(u"ExportDirect", ExportDirectId, VT_BOOL,
              {Param(VT_I4), Param(VT_BSTR), Param(VT_BOOL, ParamOptional), Param(VT_BOOL, ParamOptional)}),
       &C::ExportDirect},
      {PropertyGet(u"ReportHeader", ReportHeaderId, VT_DISPATCH, {Param(VT_VARIANT)}), &C::GetReportHeader},
      {PropertyGet(u"Printer", PrinterId, VT_DISPATCH), &C::GetPrinter},
      {PropertyPutRef(u"Printer", PrinterId, VT_DISPATCH), &C::PutRefPrinter},
      {Method(u"InsertReportHeader", InsertReportHeaderId, VT_DISPATCH), &C::InsertReportHeader},
      {PropertyGet(u"DesignPaperLength", DesignPaperLengthId, VT_R8), &C::Property<&C::paperLength_>},
      {PropertyPut(u"DesignPaperLength", DesignPaperLengthId, VT_R8), &C::Property<&C::paperLength_>},
      {PropertyGet(u"DesignPaperWidth", DesignPaperWidthId, VT_R8), &C::Property<&C::paperWidth_>},
      {PropertyPut(u"DesignPaperWidth", DesignPaperWidthId, VT_R8), &C::Property<&C::paperWidth_>},
      {PropertyGet(u"ReportHeaderCount", ReportHeaderCountId, VT_I4), &C::GetReportHeaderCount},
      {Variable(u"Title", TitleId, VT_BSTR), &C::AccessTitle},
      {Variable(u"UserObject", UserObjectId, VT_DISPATCH), &C::AccessUserObject},
  }};
  return members;
}

// Going through Define gives a new report its printer and paper size before anything is loaded.
ReportObject::ReportObject() : events_(this, DIID_ReportEvents) { Define(ReportTemplate{}); }

ReportObject::~ReportObject() { events_.UnadviseAll(); }

HRESULT ReportObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT ReportObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  return FindConnectionPointAmong({&events_}, iid, point);
}

// A definition replaces everything: the sections go, the printer and the paper are the
// template's.
void ReportObject::Define(const ReportTemplate& definition) {
  // The title and the user object are not touched here, so they outlast a load.
  definition_ = definition;
  sections_.clear();
  printer_.Attach(NewOrExit<ReportPrinter>());
  printer_->SetPaperName(definition.paperName);
  // A template that names no size gets 21.0 by 29.7 cm, which is A4.
  paperWidth_ = definition.paperWidth.value_or(21.0);
  paperLength_ = definition.paperLength.value_or(29.7);
}

HRESULT ReportObject::LoadFromFile(DispatchCall& call) {
  const std::optional<ReportTemplate> definition = ReportTemplate::Load(call.TextArg(0));
  // A template that cannot be loaded leaves the current report as it was. The caller learns of it
  // from a False result, not from an error code.
  if (definition) {
    Define(*definition);
    Fire(ReportEvent::TemplateLoaded);
  }
  call.SetResultBool(definition.has_value());
  return S_OK;
}

HRESULT ReportObject::ExportDirect(DispatchCall& call) {
  const std::u16string fileName = call.TextArg(1);
  // On success PagesWritten and FileWritten follow the drawing events; when Export fails, its
  // Failure event stands in their place. ExportEnd closes both paths.
  Fire(ReportEvent::ExportBegin);
  const bool written = Export(call.IntArg(0), fileName);
  if (written) {
    VARIANT pages = IntegerValue(1);
    Fire(ReportEvent::PagesWritten, {&pages, 1});
    VARIANT file = TextValue(fileName);
    Fire(ReportEvent::FileWritten, {&file, 1});
    // The string was only lent to the event and is released here.
    VariantClear(&file);
    // The last flag asks for the written file to be opened.
    if (call.BoolArg(3)) ShellOpen(fileName);
  }
  Fire(ReportEvent::ExportEnd);
  call.SetResultBool(written);
  return S_OK;
}

// Both paths that return false fire Failure first, so the caller has nothing more to report.
bool ReportObject::Export(int32_t kind, const std::u16string& fileName) {
  if (kind != PdfExportKind) {
    FireFailure(ReportFailure::UnknownExportKind, u"export kind not supported");
    return false;
  }
  // The paper size is the current one, which callers may have changed since loading; the font
  // comes from the definition.
  const PdfPage page{paperWidth_, paperLength_, definition_.fontName, definition_.fontSize};
  PdfHooks hooks;
  hooks.sectionDrawn = [this](ReportSection& section) { FireObject(ReportEvent::SectionDrawn, &section); };
  hooks.controlDrawn = [this](ReportControl& control) { FireObject(ReportEvent::ControlDrawn, &control); };
  hooks.barcodeRefused = [this](const std::string& why) { FireFailure(ReportFailure::BarcodeRefused, FromUtf8(why)); };
  // The sections are held for the export, in case a handler changes the report meanwhile.
  const std::vector<ComPtr<ReportSection>> sections = sections_;
  // The document is made in memory and only then written over the file: one that cannot be made
  // leaves the file as it was.
  ByteBlock pdf;
  // The tests run from left to right, so an empty name stops the export before any section is
  // drawn, and a failed drawing stops it before the file is touched. All three causes give the
  // same failure code.
  if (fileName.empty() || !DrawReportPdf(pdf, page, sections, hooks) || !WriteFileBytes(fileName, pdf)) {
    FireFailure(ReportFailure::FileNotWritten, u"the file cannot be written");
    return false;
  }
  return true;
}

// By name (ASCII case ignored) or by number from 1.
ReportSection* ReportObject::FindSection(const DispatchCall& call) const {
  const VARIANT& index = call.Arg(0);
  // The argument's type decides the search: the text "2" looks for a section of that name, the
  // number 2 for the second section. Among equal names the first one wins.
  if (index.vt == VT_BSTR) {
    for (const ComPtr<ReportSection>& s : sections_)
      if (MemberNamesEqual(s->Name(), BstrToText(index.bstrVal))) return s.Get();
    return nullptr;
  }
  const int32_t number = call.IntArg(0);
  // Testing for 1 first keeps 0 from reading element -1. The pointer is borrowed from sections_,
  // and null makes GetReportHeader answer with an error.
  return number >= 1 && static_cast<size_t>(number) <= sections_.size() ? sections_[number - 1].Get() : nullptr;
}

HRESULT ReportObject::GetReportHeader(DispatchCall& call) {
  ReportSection* section = FindSection(call);
  if (!section) return ReportError(E_INVALIDARG, IID_IReport, u"no such report header");
  call.SetResultObject(section);
  return S_OK;
}

HRESULT ReportObject::GetPrinter(DispatchCall& call) {
  call.SetResultObject(printer_.Get());
  return S_OK;
}

// Only a printer object of this component is taken.
HRESULT ReportObject::PutRefPrinter(DispatchCall& call) {
  IDispatch* given = call.DispatchArg(0);
  ComPtr<IDispatch> printer;
  // Null is refused as well, so a caller can replace the printer but not remove it.
  if (!given || Failed(given->QueryInterface(IID_IReportPrinter, printer.GetVoidAddressOf())))
    return ReportError(E_INVALIDARG, IID_IReport, u"not a printer object");
  // The downcast relies on the interface test above, which singles out this component's printer
  // class.
  printer_ = ComPtr<ReportPrinter>(static_cast<ReportPrinter*>(printer.Get()));
  return S_OK;
}

HRESULT ReportObject::InsertReportHeader(DispatchCall& call) {
  ComPtr<ReportSection> section;
  section.Attach(NewOrExit<ReportSection>());
  // A new section goes to the end, so its number equals the new ReportHeaderCount.
  sections_.push_back(section);
  call.SetResultObject(section.Get());
  return S_OK;
}

HRESULT ReportObject::GetReportHeaderCount(DispatchCall& call) {
  call.SetResult(static_cast<int32_t>(sections_.size()));
  return S_OK;
}

HRESULT ReportObject::AccessTitle(DispatchCall& call) { return AccessField(title_, call); }

HRESULT ReportObject::AccessUserObject(DispatchCall& call) {
  // No interface is asked for here, unlike with the printer, and a null object empties the
  // property.
  if (call.IsPut())
    userObject_ = ComPtr<IDispatch>(call.DispatchArg(0));
  else
    call.SetResultObject(userObject_.Get());
  return S_OK;
}

// Events are told, not asked: what a sink answers does not change the report's work.
void ReportObject::Fire(DISPID id, std::span<VARIANT> args) { events_.Fire(id, args); }

void ReportObject::FireObject(DISPID id, IDispatch* object) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object;  // borrowed for the call
  // The value is not cleared afterwards, as that would release a reference that was never taken
  // here.
  Fire(id, {&v, 1});
}

void ReportObject::FireFailure(int32_t code, std::u16string_view description) {
  std::array<VARIANT, 2> args = {IntegerValue(code), TextValue(description)};
  Fire(ReportEvent::Failure, args);
  // Only the description owns memory; the code is a plain integer and needs no clearing.
  VariantClear(&args[1]);
}
