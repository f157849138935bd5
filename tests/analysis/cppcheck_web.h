// For cppcheck only: the web platform's JavaScript bodies read as plain declarations.
#define EM_JS(ret, name, params, ...) ret name params;
#define EM_ASYNC_JS(ret, name, params, ...) ret name params;
