#pragma once
#include <span>
#include <string>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportSection.h"
#include "platform/report/ReportTemplate.h"

// The report object: a definition loaded from a template, its printer, its design paper size
// (centimetres) and its report header sections, exported to PDF. Its events go out through one
// connection point; ReportIds.h lists the ones it fires.
class ReportObject final : public DispatchObject<ReportObject, IConnectionPointContainer, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_IReport;
  static std::span<const DispatchMember<ReportObject>> DispatchMembers();

  // The only export kind served: a PDF file.
  static constexpr int32_t PdfExportKind = 5;

  ReportObject();
  ~ReportObject();

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
  HRESULT LoadFromFile(DispatchCall& call);
  HRESULT ExportDirect(DispatchCall& call);
  HRESULT GetReportHeader(DispatchCall& call);
  HRESULT GetPrinter(DispatchCall& call);
  HRESULT PutRefPrinter(DispatchCall& call);
  HRESULT InsertReportHeader(DispatchCall& call);
  HRESULT GetReportHeaderCount(DispatchCall& call);
  HRESULT AccessTitle(DispatchCall& call);
  HRESULT AccessUserObject(DispatchCall& call);
  template <auto Field>
  HRESULT Property(DispatchCall& call) {
    return AccessField(this->*Field, call);
  }

  void Define(const ReportTemplate& definition);
  bool Export(int32_t kind, const std::u16string& fileName);
  ReportSection* FindSection(const DispatchCall& call) const;
  void Fire(DISPID id, std::span<VARIANT> args = {});
  void FireObject(DISPID id, IDispatch* object);
  void FireFailure(int32_t code, std::u16string_view description);

  ReportTemplate definition_;
  ComPtr<ReportPrinter> printer_;
  std::vector<ComPtr<ReportSection>> sections_;
  double paperWidth_ = 21.0;
  double paperLength_ = 29.7;
  std::u16string title_;
  ComPtr<IDispatch> userObject_;
  ConnectionPoint events_;
};
