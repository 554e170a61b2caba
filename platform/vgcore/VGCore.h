#pragma once
// The host's whole automation model.
#include "platform/vgcore/CommandBarInterfaces.h"
#include "platform/vgcore/DocumentInterfaces.h"
#include "platform/vgcore/IVGAppPlugin.h"
#include "platform/vgcore/IVGApplication.h"
#include "platform/vgcore/ShapeInterfaces.h"
#include "platform/vgcore/StyleInterfaces.h"
#include "platform/vgcore/VgConstants.h"
#include "platform/vgcore/VgIds.h"
