// What a team card and the shared-team preview show for a stored slot: the Pokémon by its
// display name in the interface language, with the form on a line of its own, the ability
// and the moves by their display names. The stored values are kept beside them (the
// views put them into data attributes) and are the text wherever nothing resolves. Pure:
// the name lookups come from the caller.

/** Form labels that name the default form ("Basisform" / "Base form"), in either language. */
const BASE_FORM_LABELS = new Set(['basisform', 'base form']);

/**
 * @typedef {{species: (id: number) => string, ability: (key: string) => string, move: (key: string) => string}} SlotNameLookups
 *   each gives the display name, or '' when it has none
 * @typedef {{speciesId: number, name: string, formLine: string, formLabel: string,
 *   ability: {stored: string, text: string}, moves: {stored: string, text: string}[]}} ReadableSlot
 */

const storedText = (value) =>
  typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';

/**
 * @param {any} slot a snapshot slot with a species (the caller has checked `pokemonId`)
 * @param {number} speciesId
 * @param {SlotNameLookups} names
 * @returns {ReadableSlot}
 */
export function readableSlot(slot, speciesId, names) {
  const formLabel = storedText(slot?.formLabel).trim();
  const namesForm = formLabel !== '' && !BASE_FORM_LABELS.has(formLabel.toLowerCase()) && formLabel !== String(speciesId);
  const name = names.species(speciesId) || (namesForm ? formLabel : '') || String(speciesId);
  const isForm = namesForm && formLabel.toLowerCase() !== name.toLowerCase();
  const abilityKey = storedText(slot?.ability);
  const moves = (Array.isArray(slot?.moves) ? slot.moves : []).map(storedText).filter(Boolean).slice(0, 4);
  return {
    speciesId,
    name,
    formLine: isForm ? formLabel : '',
    formLabel,
    ability: { stored: abilityKey, text: abilityKey ? names.ability(abilityKey) || abilityKey : '' },
    moves: moves.map((key) => ({ stored: key, text: names.move(key) || key })),
  };
}
