// The one JSON GET every page uses: abortable, with a time-out that covers the body too.
// Every answer is game data from an outside source, so it goes through the stored copies.
import { fetchWithStoredCopy } from './stored-copies.js';

/**
 * @param {string} url
 * @param {number} [timeout] milliseconds, 15000 when not given
 * @param {RequestInit} [options] further request settings (cache mode, headers), passed through
 * @returns {Promise<any>} the parsed document; fails with the status number as message
 */
export async function json(url, timeout = 15000, options = {}) {
  return fetchWithin(url, timeout, options, (response) => response.json());
}

/**
 * The one GET with a time-out: through the stored copies, given up after `ms`; an answer
 * that is not ok fails with its status number. `read` turns the answer into the result
 * within the same time (without it the time covers the answer's head only).
 * @template T
 * @param {string} url @param {number} ms @param {RequestInit} [options]
 * @param {(response: Response) => Promise<T>|T} [read]
 * @returns {Promise<T|Response>}
 */
export async function fetchWithin(url, ms, options = {}, read) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), ms);
  try {
    const response = await fetchWithStoredCopy(url, { ...options, signal: controller.signal });
    if (!response.ok) throw new Error(String(response.status));
    return read ? await read(response) : response;
  } finally {
    clearTimeout(timer);
  }
}
