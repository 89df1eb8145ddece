-- The posting load: each request is one line of the requests file (the
-- member's Cookie header, a tab, the form body), each line posted once;
-- threads take every THREADS-th line. An answer counts as accepted when it
-- is a 200 holding the success text (the GBK bytes in MARKER_FILE).
--   wrk ... -s post.lua http://127.0.0.1:PORT -- REQUESTS_FILE MARKER_FILE THREADS
local requests = {}
local position = 0
local marker
-- Globals, so that done() can read them from each thread.
accepted, refused, exhausted = 0, 0, false
local threads = {}
local next_id = 0

function setup(thread)
  thread:set("id", next_id)
  next_id = next_id + 1
  threads[#threads + 1] = thread
end

function init(args)
  local file = assert(io.open(args[2], "rb"))
  marker = file:read("*a")
  file:close()
  local stride = tonumber(args[3])
  local n = 0
  for line in io.lines(args[1]) do
    if n % stride == id then
      local tab = line:find("\t", 1, true)
      requests[#requests + 1] = wrk.format("POST", "/addxinxichk.asp", {
        ["Cookie"] = line:sub(1, tab - 1),
        ["Content-Type"] = "application/x-www-form-urlencoded",
      }, line:sub(tab + 1))
    end
    n = n + 1
  end
  assert(#requests > 0, "no requests for thread " .. id)
end

function request()
  position = position + 1
  if position > #requests then
    position = 1
    exhausted = true  -- read in done(): lines were posted twice
  end
  return requests[position]
end

function response(status, headers, body)
  if status == 200 and body:find(marker, 1, true) then
    accepted = accepted + 1
  else
    refused = refused + 1
  end
end

function done(summary, latency, requests_done)
  local a, r, wrapped = 0, 0, false
  for _, thread in ipairs(threads) do
    a = a + thread:get("accepted")
    r = r + thread:get("refused")
    wrapped = wrapped or thread:get("exhausted") == true
  end
  io.write(string.format("posting accepted %d\nposting refused %d\n", a, r))
  if wrapped then io.write("posting wrapped yes\n") end
end
