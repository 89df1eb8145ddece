-- GET requests for paths taken at random from a file, one path a line:
--   wrk ... -s paths.lua http://127.0.0.1:PORT -- PATHS_FILE
-- Each thread draws its own deterministic sequence.
local requests = {}
local next_id = 0

function setup(thread)
  thread:set("id", next_id)
  next_id = next_id + 1
end

function init(args)
  for line in io.lines(args[1]) do
    if #line > 0 then requests[#requests + 1] = wrk.format("GET", line) end
  end
  assert(#requests > 0, "no paths in " .. args[1])
  math.randomseed(1000 + (id or 0))
end

function request()
  return requests[math.random(#requests)]
end
