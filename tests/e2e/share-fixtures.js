// Share links as a test writes them: the token of a team file's payload and a blank slot.

/** A share token as links carry it: the payload's JSON in base64url. @param {unknown} value */
export const tokenOf = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');

/** A slot with nothing chosen, as a team file stores it. */
export const emptySlot = () => ({
  pokemonId: null,
  formLabel: null,
  formId: null,
  nature: 0,
  item: '',
  ability: '',
  moves: ['', '', '', ''],
  ev: {},
});
