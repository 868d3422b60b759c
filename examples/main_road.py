"""The main road: open the engine, drive it, read results, close it."""
import _pytlvsim2021 as sim

status = sim.iniorv()
print("engine opened, status", status, "- engine date", int(sim.pytlvsim.vers_tlvdll))

print("command status:", sim.cmd("SIMULATION DURATION 24"))
print("solver status:", sim.simulh())

BRANCH, NODE, TANK = 1, 2, 3
print("nodes:", sim.nbobjects(NODE), "branches:", sim.nbobjects(BRANCH), "tanks:", sim.nbobjects(TANK))
print("pressure at N1:", sim.nodeattr("N1", "P"))
print("flow in B2:", sim.branchattr("B2", "Q"))
x, y, z, dz = sim.nodexyz("N1")
print(f"N1 lies at x={x!r} y={y!r} z={z!r}")

n = sim.tslen()
tmin, tmax, _ = sim.tsinterv()
times, values, delivered = sim.ts(NODE, "N1", "P", n)
print(f"{delivered} pressure values at N1 from {tmin} h to {tmax} h; mean {values[:delivered].mean():.3f}")

sim.closeorv()
print("engine closed")
