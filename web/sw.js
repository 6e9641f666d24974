// Keeps every file of the page for offline play. tools/web-build fills in the build's id and its
// files with their digests; a new build is a new worker. It takes from the running version's
// copies every file whose digest it already has (the game's files are named by theirs, so all
// that did not change) and asks the server only for the rest. Then it waits: the page offers the
// update on its menu, and the worker takes over when the player takes it (the page then starts
// again) or when no page of the old version is open any more; never during a game. Requests for
// other addresses (the remote services) go to the network as they are.
const BUILD = '@KEYLOOM_BUILD@';
const FILES = @KEYLOOM_FILES@;
const CACHE = 'keyloom-' + BUILD;
// Each kept version notes the digests of its files under this name.
const DIGESTS = 'keyloom-digests.json';

async function keptCopy(file, digest) {
  for (const key of await caches.keys()) {
    if (!key.startsWith('keyloom-') || key === CACHE) continue;
    const cache = await caches.open(key);
    const noted = await cache.match(DIGESTS);
    const digests = noted ? await noted.json().catch(() => ({})) : {};
    if (digests[file] !== digest) continue;
    const copy = await cache.match(file);
    if (copy) return copy;
  }
  return null;
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async ([file, digest]) => {
      // no-cache: revalidated with the server, so an update never keeps a stale file from the
      // browser's HTTP cache.
      const response = (await keptCopy(file, digest)) || await fetch(new Request(file, {cache: 'no-cache'}));
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      await cache.put(file, response);
    }));
    await cache.put(DIGESTS, new Response(JSON.stringify(Object.fromEntries(FILES)), {headers: {'Content-Type': 'application/json'}}));
  })());
});

// The page asks for this when the player takes the update.
self.addEventListener('message', event => {
  if (event.data === 'take-update') self.skipWaiting();
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key.startsWith('keyloom-') && key !== CACHE).map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (path === '' && request.mode === 'navigate') path = 'index.html';
  if (path === null || !FILES.some(([file]) => file === path)) return;
  // The page's settings are in its query string; the kept page is the same whatever they are.
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(path))
    .then(kept => kept || fetch(request)));
});
