# Writes the service worker from its template: the site's files to cache (FILES, in SITE) and a
# cache name made from their contents. cmake -DSITE= -DFILES= -DTEMPLATE= -DOUTPUT= -P this file
set(contents "")
set(list "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file} ${hash}\n")
    string(APPEND list "    './${file}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 ZELVANO_CACHE_VERSION)
set(ZELVANO_CACHED_FILES "    './',\n${list}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
