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
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeout);
  try {
    const response = await fetchWithStoredCopy(url, { ...options, signal: controller.signal });
    if (!response.ok) throw new Error(String(response.status));
    return await response.json();
  } finally {
    clearTimeout(timer);
  }
}
