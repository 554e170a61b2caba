#pragma once
#include "rendering/report/GrControl.h"
#include "rendering/report/GrHeaderBase.h"
#include "rendering/report/GrItemBase.h"

// Holders that give the objects the report component hands to its events distinct wrapper
// types. None adds members: each is exactly a ComObject.

#define TAVRIK_GR_HOLDER(Name, Base)                                  \
  class Name : public ObjectClass<Name, Base> {                       \
  public:                                                             \
    static constexpr std::u16string_view ClassName = u## #Name;       \
    static auto Members() { return MemberList(); }                    \
  }

TAVRIK_GR_HOLDER(GrItemBranch, GrItemBase);
TAVRIK_GR_HOLDER(GrItemLeaf, GrItemBranch);
TAVRIK_GR_HOLDER(GrControlArgument, GrControl);
TAVRIK_GR_HOLDER(GrControlEventData, ComObject);

// The object arguments of the report's other events and of the viewer controls' events.
TAVRIK_GR_HOLDER(GrItemArgument, GrItemBase);          // report event 20
TAVRIK_GR_HOLDER(GrItemPairArgument, GrItemBase);      // report events 32 and 33
TAVRIK_GR_HOLDER(GrControlItemArgument, GrControl);    // report event 25, viewer events 11 to 14
TAVRIK_GR_HOLDER(GrObjectArgument, ComObject);         // report events 50 and 51
TAVRIK_GR_HOLDER(GrLeafArgument, GrItemLeaf);          // viewer events 5 and 6
TAVRIK_GR_HOLDER(GrLeafPairArgument, GrItemLeaf);      // viewer events 7 and 8
// The control objects of a print viewer and of a designer (report events 60 and 61).
TAVRIK_GR_HOLDER(GrPrintViewerObject, ComObject);
TAVRIK_GR_HOLDER(GrDesignerObject, ComObject);

#undef TAVRIK_GR_HOLDER
