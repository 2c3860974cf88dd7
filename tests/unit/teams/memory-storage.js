// A key-value store in memory, in the shape of the page's storage; `full` makes every
// write fail as a full storage does.
export function memory(initial = {}, { full = false } = {}) {
  const data = new Map(Object.entries(initial));
  return {
    data,
    getItem: (k) => (data.has(k) ? data.get(k) : null),
    setItem: (k, v) => {
      if (full) throw new Error('QuotaExceededError');
      data.set(k, String(v));
    },
  };
}
