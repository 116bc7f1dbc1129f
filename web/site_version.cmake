# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker (sw.js) from its template: the files it
# keeps for use without a network from the first visit (FILES) and those it
# keeps once they are first fetched (LATER), and the site's version, a hash
# of all of them, so that every change to the site makes a new worker.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DFILES=a,b,c -DLATER=d,e -P site_version.cmake
set(hashes "")
foreach(kind FILES LATER)
  string(REPLACE "," ";" files "${${kind}}")
  set(quoted "")
  foreach(file ${files})
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND hashes "${file} ${hash}\n")
    list(APPEND quoted "'${file}'")
  endforeach()
  string(REPLACE ";" ", " SITE_${kind} "${quoted}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
