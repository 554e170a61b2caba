#pragma once
#include "host/HostApplication.h"

// The module's own state, made when the module is loaded and destroyed, in reverse order, when it
// is unloaded.
extern const WideText ReportClassIdText;   // the report component's class id
extern const WideText ReportEventsIdText;  // the id of its event interface
// The program's reference to the host application, set at session start; the generation run and
// the binding commands start their host calls from it.
extern HostApplication GlobalHostApplication;
