// Cache Storage in memory for the unit tests of the stored copies (Node has none).

/** Cache Storage in memory: one named cache of address → Response, as the engine keeps it. */
export function memoryCaches() {
  const stores = new Map();
  const cacheStorage = {
    async open(name) {
      if (!stores.has(name)) {
        const entries = new Map();
        stores.set(name, {
          entries,
          async put(url, response) {
            entries.set(String(url), await response.arrayBuffer().then((b) => ({ body: b, headers: response.headers })));
          },
          async match(req) {
            const hit = entries.get(typeof req === 'string' ? req : req.url);
            return hit ? new Response(hit.body.slice(0), { headers: hit.headers }) : undefined;
          },
          async keys() {
            return [...entries.keys()].map((url) => ({ url }));
          },
          async delete(url) {
            return entries.delete(url);
          },
        });
      }
      return stores.get(name);
    },
  };
  return {
    cacheStorage: () => cacheStorage,
    stored: async (name = 'corvantis-game-data-v1') => [...(await cacheStorage.open(name)).entries.keys()],
  };
}
