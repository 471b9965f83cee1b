# cmake -DSITE=<folder> -DTEMPLATE=<service-worker.js.in> -DFILES=<a;list> -DVERSION=<x.y.z>
#       -P web_service_worker.cmake
# Writes SITE/service-worker.js from its template: the files it keeps, and a cache named after
# their contents, so that a new build replaces the old cache and an unchanged one keeps it.
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  list(APPEND quoted "'./${file}'")
endforeach()
string(SHA256 build_digest "${digests}")
string(SUBSTRING "${build_digest}" 0 12 build_digest)
set(CACHE_NAME "undead-wraps-${VERSION}-${build_digest}")
list(JOIN quoted ",\n  " KEPT_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
