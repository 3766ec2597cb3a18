# Build properties carried by the module's image and version records.
set(KLOC_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KLOC_BUILD_TIME $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP KLOC_BUILD_TIME "%s" UTC)
endif()
# Dates from the build time, in the formats the records use.
string(TIMESTAMP KLOC_BUILD_DATE "%b %d %Y" UTC)
string(TIMESTAMP KLOC_BUILD_STAMP "%a %b %d %H:%M:%S UTC %Y" UTC)
string(TIMESTAMP KLOC_DATE_CODE "%y%m%d" UTC)

set(KLOC_SHORT_RELEASE "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(KLOC_FULL_RELEASE "${PROJECT_VERSION} B${KLOC_DATE_CODE}")
set(KLOC_SOURCE_TREE "kloc-main:kloc-release")
set(KLOC_TOKEN8 "KLOCBASE")
set(KLOC_TOKEN19 "KLOC-SUP-0000000001")
set(KLOC_TOKEN27 "KLOC-BUILD-0000000000000001")
set(KLOC_PLATFORM_TAG "LXA64")
set(KLOC_NOTICE "kloc locale formatting module")
set(KLOC_SEQUENCE "001")

configure_file(${PROJECT_SOURCE_DIR}/src/frame/build_info.h.in ${KLOC_GENERATED_DIR}/frame/build_info.h @ONLY)
