/* Preloaded into the sanitized game programs that the tests start: shared
 * libraries are never unloaded, so when LeakSanitizer looks at the end of the
 * run, the libraries SDL loaded for its drivers are still mapped. Their own
 * globals still hold what they allocated, and any leak inside them is named
 * by its library, which the suppressions match; a library unloaded earlier
 * would leave only nameless frames that no suppression can tell from ours. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
