// Everything a host needs to load and call the kloc module.
#pragma once

#include "kloc/item_catalog.h"
#include "kloc/module_records.h"
#include "kloc/records.h"
#include "kloc/services.h"
#include "kloc/slots.h"
#include "kloc/status.h"
