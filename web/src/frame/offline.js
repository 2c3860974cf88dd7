// What the frame does about stored copies of game data: it says once, in the note under
// the header, that the page shows stored data and from when (the oldest copy used), and
// it keeps the sprites the page shows and puts their stored copies in when an image
// cannot be loaded (an image with neither stays an empty place).
import { SPRITE_BASE } from '../data/sprites.js';
import { storedCopies } from '../data/stored-copies.js';
import { uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { frameText } from './texts.js';

/**
 * The note's text for copies stored at `storedAt`.
 * @param {number} storedAt milliseconds since the epoch
 * @param {'de'|'en'} [lang]
 */
function storedDataText(storedAt, lang = uiLang) {
  const when = new Intl.DateTimeFormat(lang === 'en' ? 'en-GB' : 'de-DE', { dateStyle: 'medium', timeStyle: 'short' }).format(
    new Date(storedAt),
  );
  return frameText.in(lang, 'offlineStoredDataFrom', when);
}

let oldestShown = Infinity;

function showStoredDataNote(storedAt) {
  if (storedAt >= oldestShown) return;
  oldestShown = storedAt;
  const note = byId('storedDataNote');
  if (!note) return;
  note.textContent = storedDataText(storedAt);
  note.hidden = false;
}

/** Sprite addresses already kept, or being kept, during this page's life. */
const keptImages = new Set();
/** Address → object URL of its stored copy, so that each copy is read once. */
const storedImageUrls = new Map();

/** @param {EventTarget|null} target @returns {HTMLImageElement|null} a game-data image */
function gameImage(target) {
  return target instanceof HTMLImageElement && target.src.startsWith(SPRITE_BASE) ? target : null;
}

async function keepImage(src) {
  if (keptImages.has(src)) return;
  keptImages.add(src);
  try {
    if (await storedCopies.has(src)) return;
    // The image has just arrived, so the HTTP cache answers this without the network.
    const response = await fetch(src, { cache: 'force-cache' });
    if (response.ok) await storedCopies.keep(src, response);
  } catch {
    keptImages.delete(src);
  }
}

/** @param {HTMLImageElement} img */
async function putStoredImage(img) {
  const src = img.src;
  let objectUrl = storedImageUrls.get(src);
  if (!objectUrl) {
    const copy = await storedCopies.find(src);
    if (!copy) {
      // No picture at all: an empty place rather than the engine's broken-image mark.
      if (img.src === src) img.classList.add('sprite-missing');
      return;
    }
    objectUrl = URL.createObjectURL(await copy.response.blob());
    storedImageUrls.set(src, objectUrl);
    showStoredDataNote(copy.storedAt);
  }
  // The element may show another image by now.
  if (img.src === src) img.src = objectUrl;
}

/** Binds the note and the sprites' stored copies; call once, before the first request. */
export function bindOfflineSupport() {
  storedCopies.onUsed(({ storedAt }) => showStoredDataNote(storedAt));
  // Load and error events do not bubble, but they pass the document on their way in.
  document.addEventListener(
    'load',
    (event) => {
      const img = gameImage(event.target);
      if (img) {
        img.classList.remove('sprite-missing');
        void keepImage(img.src);
      }
    },
    true,
  );
  document.addEventListener(
    'error',
    (event) => {
      const img = gameImage(event.target);
      if (img) void putStoredImage(img).catch(() => {});
    },
    true,
  );
}
