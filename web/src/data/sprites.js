// Sprite image addresses in the PokéAPI sprite repository, by numeric Pokémon id.
import { CONFIG } from '../config.js';

export const SPRITE_BASE = CONFIG.spriteBase;

/** @param {string|number} id */
export const sprite = (id) => `${SPRITE_BASE}sprites/pokemon/${id}.png`;
/** @param {string|number} id */
export const shiny = (id) => `${SPRITE_BASE}sprites/pokemon/shiny/${id}.png`;
