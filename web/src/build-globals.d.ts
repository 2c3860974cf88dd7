// Names the bundler defines (tools/build-web.mjs), for the type check only.
declare const CVT_BUILD_CONFIG: Record<string, unknown>;

// What the start page's configuration block and the account library's script put on
// the window (tools/build-web.mjs writes the block).
interface Window {
  CVT_SUPABASE_URL?: string;
  CVT_SUPABASE_PUBLISHABLE_KEY?: string;
  CVT_AUTH_REDIRECT_URL?: string;
  supabase?: { createClient: (url: string, key: string, options?: object) => any };
}
