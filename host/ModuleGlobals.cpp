/*
 * Defines the module's globals once; construction follows their order here.
 */
#include "host/ModuleGlobals.h"

const WideText ReportClassIdText = u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160A8}";
const WideText ReportEventsIdText = u"{330F80F5-4568-4F70-BFCB-683D3B90FEBB}";
HostApplication GlobalHostApplication;
