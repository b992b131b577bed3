# Puts the page, the manifest, the icon and the offline worker beside the linked game in OUT;
# the worker gets the hash of this build (script, wasm, data, page) as its cache name.
# Run as: cmake -DSRC=<source folder> -DOUT=<site folder> -P web/site.cmake
file(COPY_FILE "${SRC}/web/index.html" "${OUT}/index.html" ONLY_IF_DIFFERENT)
file(COPY_FILE "${SRC}/web/manifest.webmanifest" "${OUT}/manifest.webmanifest" ONLY_IF_DIFFERENT)
file(COPY_FILE "${SRC}/assets/icon/AppIcon.svg" "${OUT}/icon.svg" ONLY_IF_DIFFERENT)
set(hashes "")
foreach(f doges.js doges.wasm doges.data index.html manifest.webmanifest icon.svg)
  file(SHA256 "${OUT}/${f}" h)
  string(APPEND hashes "${h}")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 build)
file(READ "${SRC}/web/sw.js" worker)
string(REPLACE "@DOGES_BUILD@" "${build}" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")
