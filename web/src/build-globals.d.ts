// Names the bundler defines (tools/build-web.mjs), for the type check only.
declare const CVT_BUILD_CONFIG: Record<string, unknown>;
