// "Save game data for offline use": puts into the stored copies everything the pages need
// for the game's roster, so that they work without network from then on. In three rounds,
// each of which learns the addresses of the next from the records of the one before:
//   1. the lists, the name tables, the data sets, the type records, and each roster
//      species' Pokémon and species records with its sprite;
//   2. the species' other forms (their Pokémon records and sprites) and evolution lines;
//   3. every move and ability those Pokémon have, and the game's held items with icons.
// An address already stored is not fetched again, so a second run, or one after a failure
// or a cancel, fetches only what is missing. Records are kept under every address the
// pages ask for them by (number and name, with or without the final slash).

/** @typedef {{ done: number, total: number, fetched: number }} OfflineSaveProgress */
/** @typedef {{ entries: number, fetched: number, bytes: number, missing: string[], cancelled: boolean }} OfflineSaveSummary */

/** How many requests run at once. */
const PARALLEL = 6;

/**
 * @param {{
 *   copies: { has: (url: string) => Promise<boolean>, find: (url: string) => Promise<{response: Response}|null>,
 *     keep: (url: string, response: Response) => Promise<boolean>, size: () => Promise<{entries: number, bytes: number}> },
 *   fetchImpl?: typeof fetch,
 *   roster: readonly number[],
 *   itemSlugs: Iterable<string>,
 *   sources: { pokeapiBase: string, pokeapiCsvBase: string, spriteBase: string, championsDataBase: string, showdownBase: string },
 *   csvFiles: readonly string[],
 * }} setup
 */
export function createOfflineSave(setup) {
  const { copies, roster, sources, csvFiles } = setup;
  const fetchImpl = setup.fetchImpl ?? ((url, init) => fetch(url, init));
  const api = sources.pokeapiBase;
  const sprite = (id) => `${sources.spriteBase}sprites/pokemon/${id}.png`;
  /** A record's address as the pages form it, from a full one a record gives. */
  const recordUrl = (url) => String(url).replace(/\/$/, '');

  /**
   * Saves what is missing.
   * @param {{ signal?: AbortSignal, onProgress?: (progress: OfflineSaveProgress) => void }} [options]
   * @returns {Promise<OfflineSaveSummary>}
   */
  async function run({ signal, onProgress = () => {} } = {}) {
    const seen = new Set();
    const missing = [];
    let done = 0;
    let total = 0;
    let fetched = 0;

    /**
     * @typedef {{ url: string, read?: (body: any) => void, aliases?: (body: any) => string[] }} Task
     * `read` gets the parsed record (its addresses lead to the next round); `aliases` names the
     * other addresses the record is asked for by.
     */
    /** @param {Task[]} round @param {Task} task */
    const add = (round, task) => {
      if (seen.has(task.url)) return;
      seen.add(task.url);
      round.push(task);
      total++;
    };

    /** @param {Task} task */
    async function process(task) {
      const json = Boolean(task.read || task.aliases);
      let body;
      const stored = await copies.find(task.url);
      if (stored) {
        if (json) body = await stored.response.json().catch(() => null);
      } else {
        let response;
        try {
          response = await fetchImpl(task.url, { signal });
        } catch (err) {
          if (!signal?.aborted) missing.push(task.url);
          return;
        }
        if (!response.ok) {
          missing.push(task.url);
          return;
        }
        if (json) body = await response.clone().json();
        const names = body && task.aliases ? task.aliases(body) : [];
        for (const alias of names) if (alias !== task.url && !(await copies.has(alias))) await copies.keep(alias, response.clone());
        await copies.keep(task.url, response);
        fetched++;
      }
      if (body && task.read) task.read(body);
    }

    /** @param {Task[]} round */
    async function runRound(round) {
      let next = 0;
      const worker = async () => {
        while (next < round.length && !signal?.aborted) {
          const task = round[next++];
          try {
            await process(task);
          } catch {
            if (!signal?.aborted) missing.push(task.url);
          }
          done++;
          onProgress({ done, total, fetched });
        }
      };
      await Promise.all(Array.from({ length: PARALLEL }, worker));
    }

    /** Aliases of a PokéAPI record: its address by number and by name. */
    const byIdAndName = (kind) => (body) => [`${api}/${kind}/${body.id}`, `${api}/${kind}/${encodeURIComponent(body.name)}`];

    const first = [];
    const second = [];
    const third = [];
    const pokemonRecords = [];
    const readPokemon = (body) => {
      pokemonRecords.push(body);
      if (body.id) add(second, { url: sprite(body.id) });
    };

    // The evolution line shows every species of it, also those outside the roster.
    const readChain = (chain) => {
      const walk = (node) => {
        if (node?.species?.url) add(third, { url: recordUrl(node.species.url), aliases: byIdAndName('pokemon-species') });
        for (const child of node?.evolves_to ?? []) walk(child);
      };
      walk(chain.chain);
    };

    add(first, { url: `${api}/pokemon?limit=1025` });
    add(first, { url: `${api}/item?limit=10000` });
    for (const file of csvFiles) add(first, { url: sources.pokeapiCsvBase + file });
    for (const path of ['moves/moves.json', 'learnsets/learnsets.json']) add(first, { url: sources.championsDataBase + path });
    for (const path of ['data/mods/champions/moves.ts', 'data/moves.ts']) add(first, { url: sources.showdownBase + path });
    for (let id = 1; id <= 18; id++) add(first, { url: `${api}/type/${id}`, aliases: byIdAndName('type') });
    for (const id of roster) {
      add(first, { url: `${api}/pokemon/${id}`, aliases: byIdAndName('pokemon'), read: readPokemon });
      add(first, {
        url: `${api}/pokemon-species/${id}`,
        aliases: byIdAndName('pokemon-species'),
        read: (species) => {
          for (const variety of species.varieties ?? []) {
            const url = variety?.pokemon?.url && recordUrl(variety.pokemon.url);
            if (url && !url.endsWith(`/pokemon/${id}`)) add(second, { url, aliases: byIdAndName('pokemon'), read: readPokemon });
          }
          if (species.evolution_chain?.url) add(second, { url: recordUrl(species.evolution_chain.url), read: readChain });
        },
      });
    }

    await runRound(first);
    await runRound(second);
    for (const record of pokemonRecords) {
      for (const entry of record.moves ?? []) {
        if (entry?.move?.url) add(third, { url: recordUrl(entry.move.url), aliases: byIdAndName('move') });
      }
      for (const entry of record.abilities ?? []) {
        if (entry?.ability?.url) add(third, { url: recordUrl(entry.ability.url), aliases: byIdAndName('ability') });
      }
    }
    for (const slug of setup.itemSlugs) {
      add(third, { url: `${api}/item/${encodeURIComponent(slug)}`, aliases: byIdAndName('item') });
      add(third, { url: `${sources.spriteBase}sprites/items/${encodeURIComponent(slug)}.png` });
    }
    await runRound(third);

    const { entries, bytes } = await copies.size();
    return { entries, fetched, bytes, missing, cancelled: Boolean(signal?.aborted) };
  }

  return { run };
}
