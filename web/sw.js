// Keeps every file of the page for offline play. tools/web-build fills in the build's id and its
// files; a new build is a new worker, which fetches the new files beside the old ones and waits:
// it takes over only when no page of the old version is open any more (the next start), never
// during a game. Requests for other addresses (the remote services) go to the network as they are.
const BUILD = '@KEYLOOM_BUILD@';
const FILES = @KEYLOOM_FILES@;
const CACHE = 'keyloom-' + BUILD;

self.addEventListener('install', event => {
  // no-cache: revalidated with the server, so a first visit's copies are taken over cheaply and an
  // update never keeps a stale file from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(file => new Request(file, {cache: 'no-cache'})))));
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
  if (path === null || !FILES.includes(path)) return;
  // The page's settings are in its query string; the kept page is the same whatever they are.
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(path))
    .then(kept => kept || fetch(request)));
});
