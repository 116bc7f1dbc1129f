# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker (sw.js) from its template: the files it
# keeps for use without a network, and the site's version, a hash of those
# files, so that every change to the site makes a new worker.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DFILES=a,b,c -P site_version.cmake
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file ${files})
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
string(REPLACE ";" ", " SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
