-- GET requests for paths taken at random from a file, one path a line:
--   wrk ... -s paths.lua http://127.0.0.1:PORT -- PATHS_FILE [VIEWS_FILE]
-- Each thread draws its own deterministic sequence. With VIEWS_FILE (the
-- paths, one a line, whose answer counts a view of a notice), the requests
-- sent for those paths are counted and printed at the end ("views sent N").
local requests = {}
local is_view = {}
-- Globals, so that done() can read them from each thread.
views, counting_views = 0, false
local threads = {}
local next_id = 0

function setup(thread)
  thread:set("id", next_id)
  next_id = next_id + 1
  threads[#threads + 1] = thread
end

function init(args)
  local viewed = {}
  if args[2] then
    counting_views = true
    for line in io.lines(args[2]) do viewed[line] = true end
  end
  for line in io.lines(args[1]) do
    if #line > 0 then
      requests[#requests + 1] = wrk.format("GET", line)
      is_view[#requests] = viewed[line] == true
    end
  end
  assert(#requests > 0, "no paths in " .. args[1])
  math.randomseed(1000 + (id or 0))
end

function request()
  local i = math.random(#requests)
  if counting_views and is_view[i] then views = views + 1 end
  return requests[i]
end

function done(summary, latency, requests_done)
  local total, counted = 0, false
  for _, thread in ipairs(threads) do
    total = total + (thread:get("views") or 0)
    counted = counted or thread:get("counting_views") == true
  end
  if counted then io.write(string.format("views sent %d\n", total)) end
end
