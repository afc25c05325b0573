/*
 * Finds functions by name through one handle, settled at the first call, preferring a copy already
 * loaded.
 */
#include "TypesClientIsc.h"

#include <dlfcn.h>

void* FonctionClientIsc(const char* nom) {
    static void* const client = [] {
        void* bibliotheque = dlopen("libfbclient.so.2", RTLD_LAZY | RTLD_NOLOAD);
        return bibliotheque ? bibliotheque : dlopen("libfbclient.so.2", RTLD_LAZY);
    }();
    return client ? dlsym(client, nom) : nullptr;
}
